#include "core/whois/IanaRegistry.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace
{
using norvex_test::MakeTempDir;
using norvex_test::WriteFile;

IanaRegistry LoadText(const std::string& xml)
{
    const std::string path = MakeTempDir("iana") + "/ipv4-address-space.xml";
    WriteFile(path, xml);
    IanaRegistry registry;
    registry.Load(path);
    return registry;
}

std::string Registry(const std::string& records)
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n<registry xmlns=\"http://www.iana.org/assignments\">\n"
           "<updated>2025-10-10</updated>\n" + records + "</registry>\n";
}

// What the registry must give for each address.
struct EntryCase
{
    const char* address;
    const char* whois;
    const char* status;
    const char* designation;
};

void ExpectEntries(const IanaRegistry& registry, std::initializer_list<EntryCase> cases)
{
    for (const EntryCase& c : cases)
    {
        RegistryEntry entry;
        EXPECT_TRUE(registry.Lookup(c.address, entry)) << c.address;
        EXPECT_EQ(entry.wsWhois, c.whois) << c.address;
        EXPECT_EQ(entry.wsStatus, c.status) << c.address;
        EXPECT_EQ(entry.wsDesignation, c.designation) << c.address;
    }
}

class RegistryFile : public testing::TestWithParam<norvex_test::Fixture>
{
};

TEST_P(RegistryFile, KeysPadTheFirstOctet)
{
    NORVEX_SKIP_UNLESS_PRESENT(GetParam());
    IanaRegistry registry;
    registry.Load(GetParam().Path());
    ASSERT_TRUE(registry.IsUsable());

    ExpectEntries(registry, {
        {"8.8.8.8", "whois.arin.net", "LEGACY", "Administered by ARIN"},
        {"62.1.2.3", "whois.ripe.net", "ALLOCATED", "RIPE NCC"},
        {"192.0.2.1", "whois.arin.net", "LEGACY", "Administered by ARIN"},
        {"41", "whois.afrinic.net", "ALLOCATED", "AFRINIC"},
        {"010.1.2.3", "", "RESERVED", "IANA - Private Use"},
    });
}

INSTANTIATE_TEST_SUITE_P(IanaRegistry, RegistryFile,
                         testing::Values(norvex_test::Own("iana/ipv4-address-space.xml"),
                                         norvex_test::Recorded("iana/ipv4-address-space.xml")),
                         norvex_test::CaseName<norvex_test::Fixture>);

TEST(IanaRegistry, TypedLeadingZerosAreKeptAndOnlyExactPrefixesMatch)
{
    const IanaRegistry registry = LoadText(Registry(
        "<record><prefix>010/8</prefix><whois>ten.example</whois><status>ALLOCATED</status></record>"
        "<record><prefix>0010/8</prefix><whois>wrong.example</whois><status>ALLOCATED</status></record>"));
    RegistryEntry entry;
    EXPECT_TRUE(registry.Lookup("10.1.2.3", entry));
    EXPECT_EQ(entry.wsWhois, "ten.example");
    EXPECT_TRUE(registry.Lookup("0010.1.2.3", entry));
    EXPECT_EQ(entry.wsWhois, "wrong.example");
    EXPECT_FALSE(registry.Lookup("100.1.2.3", entry));
    EXPECT_TRUE(entry.wsWhois.empty() && entry.wsStatus.empty() && entry.wsDesignation.empty());
}

TEST(IanaRegistry, FirstRecordWinsLaterElementsReplaceEarlierOnes)
{
    const IanaRegistry registry = LoadText(Registry(
        "<other><prefix>062/8</prefix><whois>not-a-record.example</whois></other>"
        "<record><status>LEGACY</status><designation>First</designation><prefix>062/8</prefix>"
        "<whois>one.example</whois><whois>two.example</whois></record>"
        "<record><prefix>062/8</prefix><whois>second.example</whois><status>ALLOCATED</status></record>"));
    RegistryEntry entry;
    ASSERT_TRUE(registry.Lookup("62.1.2.3", entry));
    EXPECT_EQ(entry.wsWhois, "two.example");
    EXPECT_EQ(entry.wsStatus, "LEGACY");  // given before the prefix
    EXPECT_EQ(entry.wsDesignation, "First");
}

TEST(IanaRegistry, UnusableFiles)
{
    const std::string external = MakeTempDir("entity") + "/secret.txt";
    WriteFile(external, "whois.secret.example");
    const std::string cases[] = {
        "",
        "not xml at all <",
        "<?xml version='1.0'?><Registry><record><prefix>062/8</prefix><whois>w</whois></record></Registry>",
        "<?xml version='1.0'?><registry><record><prefix>062/8</prefix>",
    };
    for (const std::string& xml : cases)
        EXPECT_FALSE(LoadText(xml).IsUsable()) << xml;

    IanaRegistry missing;
    missing.Load(MakeTempDir("iana") + "/none.xml");
    EXPECT_FALSE(missing.IsUsable());

    // An external entity is never read into the document.
    const IanaRegistry withEntity = LoadText(
        "<?xml version='1.0'?>\n<!DOCTYPE registry [<!ENTITY secret SYSTEM \"file://" + external + "\">]>\n"
        "<registry><record><prefix>062/8</prefix><whois>&secret;</whois><status>ALLOCATED</status></record></registry>");
    RegistryEntry entry;
    withEntity.Lookup("62.1.1.1", entry);
    EXPECT_FALSE(entry.wsWhois.Contains("secret.example")) << entry.wsWhois;
}

TEST(IanaRegistry, ServerResolutionOutcomes)
{
    const IanaRegistry registry = LoadText(Registry(
        "<record><prefix>001/8</prefix><designation>A</designation><whois>a.example</whois><status>ALLOCATED</status></record>"
        "<record><prefix>002/8</prefix><designation>L</designation><whois>l.example</whois><status>LEGACY</status></record>"
        "<record><prefix>003/8</prefix><designation>R</designation><whois>r.example</whois><status>RESERVED</status></record>"
        "<record><prefix>004/8</prefix><designation>Old</designation><status>LEGACY</status></record>"
        "<record><prefix>005/8</prefix><designation>Res</designation><status>RESERVED</status></record>"
        "<record><prefix>006/8</prefix><designation>Free</designation><status>UNALLOCATED</status></record>"
        "<record><prefix>007/8</prefix><designation>Odd</designation><status>allocated</status></record>"
        "<record><prefix>009/8</prefix><designation>None</designation><whois>n.example</whois></record>"));
    struct Case { const char* address; bool ok; const char* host; const char* error; };
    const Case cases[] = {
        {"1.1.1.1", true, "a.example", ""},
        {"2.1.1.1", true, "l.example", ""},
        {"3.1.1.1", true, "", ""},
        {"9.1.1.1", true, "", ""},
        {"4.1.1.1", false, "", "The IANA entry points to a Legacy entry: Old\nPlease choose a different proxy"},
        {"5.1.1.1", false, "",
         "The IP address points to a Reserved block of addresses: Res\nPlease check if a new file "
         "ipv4-address-space.xml is available"},
        {"6.1.1.1", false, "",
         "The IP address points to an UNALLOCATED block of addresses: Free\nPlease check if a new file "
         "ipv4-address-space.xml is available"},
        {"7.1.1.1", false, "", "No WhoIs server specified in ipv4-address-space.xml\nDesignation: Odd"},
        {"99.1.1.1", false, "", "No WhoIs server specified in ipv4-address-space.xml\nDesignation: "},
    };
    for (const Case& c : cases)
    {
        const ServerResolution r = ResolveWhoIsServer(registry, c.address, "my-registry.xml");
        EXPECT_EQ(r.bOk, c.ok) << c.address;
        EXPECT_EQ(r.wsHost, c.host) << c.address;
        EXPECT_EQ(r.wsError, c.error) << c.address;
    }

    const ServerResolution unusable = ResolveWhoIsServer(IanaRegistry(), "1.1.1.1", "my-registry.xml");
    EXPECT_FALSE(unusable.bOk);
    EXPECT_EQ(unusable.wsError, "The IANA data file 'my-registry.xml is not available\nPlease choose a different proxy");
}
} // namespace

TEST(IanaRegistry, Ipv6AddressesFindTheNetworkThatHoldsThem)
{
    const norvex_test::Fixture real = norvex_test::Recorded("iana/ipv6-unicast-address-assignments.xml");
    NORVEX_SKIP_UNLESS_PRESENT(real);
    IanaRegistry registry;
    registry.Load(real.Path());
    ASSERT_TRUE(registry.IsUsable());
    ExpectEntries(registry, {
        {"2a02:6b8:c0f:170e:0:640:d60c:0", "whois.ripe.net", "ALLOCATED", "RIPE NCC"},
        {"2603:10a6:d10:15::22", "whois.arin.net", "ALLOCATED", "ARIN"},
        {"2001:0200:0000::1", "whois.apnic.net", "ALLOCATED", "APNIC"},
        {"2001:1ff::1", "whois.iana.org", "ALLOCATED", "IANA"},
    });
    // Outside every allocation: the IPv6 file is the one to renew.
    EXPECT_EQ(ResolveWhoIsServer(registry, "fc00::1", "ipv6-unicast-address-assignments.xml").wsError,
              "No WhoIs server specified in ipv6-unicast-address-assignments.xml\nDesignation: ");
    const ServerResolution ripe = ResolveWhoIsServer(registry, "2a00::1", "ipv6-unicast-address-assignments.xml");
    EXPECT_TRUE(ripe.bOk);
    EXPECT_EQ(ripe.wsHost, "whois.ripe.net");
}
