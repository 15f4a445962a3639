// The parties of a message asked of a DNS server and an HTTPS server on
// loopback (RDAP for addresses and domains): the relay's network, each site's
// hosting network and registrar, a CDN named, failures and redirectors as
// lines, the caps per message and per server, the abuse-contact zone, a Stop.
#include "servers/DnsResponder.h"
#include "servers/HttpFileServer.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include "core/config/DataDir.h"
#include "core/net/HttpFetch.h"
#include "core/net/StopSignal.h"
#include "core/road/PartyReportJob.h"
#include "core/road/PartySearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace
{
using namespace norvex_test;
using Kind = ReportParty::Kind;

// Builds an RDAP answer for the network from first to last. An abuse address becomes one entity
// with the abuse role and a vCard email; an empty string leaves the list of entities empty, as for
// a network that names no contact.
std::string Network(const std::string& first, const std::string& last, const std::string& abuse)
{
    std::string json = R"({"objectClassName": "ip network", "startAddress": ")" + first + R"(", "endAddress": ")" +
                       last + R"(", "entities": [)";
    if (!abuse.empty())
        json += R"({"objectClassName": "entity", "roles": ["abuse"], "vcardArray": ["vcard", [["version", {}, "text",
                 "4.0"], ["email", {}, "text", ")" + abuse + R"("]]]})";
    return json + "]}";
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Collects what FindParties reports. With stop set, it also raises that signal from inside Found,
// while the search is still running, which is how the Stop test picks its moment.
class Gathered : public PartySearchHooks
{
public:
    void Found(const FoundParty& party) override
    {
        parties.push_back(party);
        if (stop && parties.size() == 1)
            stop->Raise();
    }
    void Note(const std::string& line) override { notes += line + "\n"; }
    void Status(const std::string&) override {}

    // Finds a party by its kind and its address or domain, or returns null. The pointer leads into
    // parties, so it is good while this object lives and the list does not change.
    const FoundParty* Party(Kind kind, const std::string& what) const
    {
        for (const FoundParty& party : parties)
            if (party.party.kind == kind &&
                (party.party.address == what || party.party.domain == what))
                return &party;
        return nullptr;
    }

    std::vector<FoundParty> parties;
    std::string notes;
    StopSignal* stop = nullptr;  // raised at the first party
};

// One HTTPS server on loopback plays the RDAP services, told apart by path: /rdap for networks,
// /registry for the domain registry and /registrar for the registrar it refers to. The lists in
// the data folder lead lookups to the first two.
class PartySearchOverLoopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dns.Running());
        m_web = MakeTempDir("parties-web");
        m_dataDir = MakeTempDir("parties-data");
        SetDataDir(wxString::FromUTF8(m_dataDir));
        for (const char* folder : {"/rdap/ip", "/registry/domain", "/registrar/domain"})
            std::filesystem::create_directories(m_web + folder);
        // Started before the files below are written, because they contain its base URL.
        m_server = std::make_unique<HttpFileServer>(m_web, true);
        ASSERT_TRUE(m_server->Running());
        // The server's certificate has to be trusted, or the HTTPS requests to it would fail
        // verification.
        SetTrustedCaFile(wxString::FromUTF8(m_server->CertificateFile()));
        WriteFile(m_dataDir + "/ipv4.json",
                  R"({"services": [[["192.0.2.0/24"], [")" + m_server->BaseUrl() + R"(/rdap/"]]]})");
        WriteFile(m_dataDir + "/dns.json",
                  R"({"services": [[["example"], [")" + m_server->BaseUrl() + R"(/registry/"]]]})");
        WriteFile(m_web + "/rdap/ip/192.0.2.1", Network("192.0.2.0", "192.0.2.127", "abuse@relay-net.example"));
        WriteFile(m_web + "/rdap/ip/192.0.2.10", Network("192.0.2.0", "192.0.2.127", "abuse@host-net.example"));
        WriteFile(m_web + "/rdap/ip/192.0.2.11", Network("192.0.2.0", "192.0.2.127", "abuse@host-net.example"));
        WriteFile(m_web + "/rdap/ip/192.0.2.20", Network("192.0.2.0", "192.0.2.127", ""));
        // The registry's answer holds a placeholder for the registrar's URL, which can be filled
        // in only now that the server's address is known.
        WriteFile(m_web + "/registry/domain/shop.example",
                  std::regex_replace(ReadFile(Own("rdap-domain/registry-thin.json").Path()), std::regex("@REGISTRAR@"),
                                     m_server->BaseUrl() + "/registrar/domain/shop.example"));
        WriteFile(m_web + "/registrar/domain/shop.example", ReadFile(Own("rdap-domain/registrar-thick.json").Path()));

        // IANA's registry gives the block an answer's range is kept within;
        // it names no WHOIS server for 192/8, so none is asked.
        std::string iana = ReadFile(Own("iana/ipv4-address-space.xml").Path());
        const size_t record = iana.find("<prefix>192/8</prefix>");
        const size_t whoisAt = iana.find("<whois>", record);
        // Makes sure the element found belongs to this record. If the record had none, find would
        // return a later record's element or npos, and the erase would cut the wrong text.
        ASSERT_LT(whoisAt, iana.find("</record>", record));
        // The 8 is the length of the closing tag, so the element goes together with both its tags.
        iana.erase(whoisAt, iana.find("</whois>", whoisAt) + 8 - whoisAt);
        WriteFile(m_dataDir + "/ipv4-address-space.xml", iana);
        m_settings.address.wsIanaFile = "ipv4-address-space.xml";
        m_settings.address.wsDataDir = wxString::FromUTF8(m_dataDir);
        m_settings.address.dns.servers = m_dns.Server();
        m_settings.address.dns.iTimeoutMs = 500;
        m_settings.address.dns.iTotalMs = 3000;
        m_settings.address.iConnectTimeoutS = 5;
        m_settings.address.now = 1700000000;
        m_settings.domainLimits.lConnectTimeoutSec = 5;
        m_settings.domainLimits.lTotalTimeoutSec = 10;
    }

    // Both settings outlive the fixture, so they are emptied again for the tests that follow.
    void TearDown() override
    {
        SetTrustedCaFile(wxString());
        SetDataDir(wxString());
    }

    // FindParties gets the same signal that Gathered raises. Without one it gets own, which stays
    // unraised.
    Gathered Find(const std::string& message, const std::string& relay, StopSignal* stopAtFirst = nullptr)
    {
        Gathered gathered;
        gathered.stop = stopAtFirst;
        StopSignal own;
        FindParties(message, relay, m_settings, gathered, stopAtFirst ? *stopAtFirst : own);
        return gathered;
    }

    DnsResponder m_dns{"shop.example A 192.0.2.10\n"
                       "other.example A 192.0.2.11\n"
                       "20.2.0.192.abuse-zone.example TXT abuse@zone.example\n"};
    std::string m_web;
    std::string m_dataDir;
    std::unique_ptr<HttpFileServer> m_server;
    PartySearchSettings m_settings;
};

TEST_F(PartySearchOverLoopback, EveryPartyOfTheMessageWithItsContactsAndWhereTheyCameFrom)
{
    const Gathered found = Find(ReadFile(Own("spam/advertised-sites.eml").Path()), "192.0.2.1");

    const FoundParty* relay = found.Party(Kind::RelayNetwork, "192.0.2.1");
    ASSERT_TRUE(relay);
    ASSERT_EQ(relay->contacts.size(), 1u) << Joined(relay->lines);
    EXPECT_EQ(relay->contacts[0].address, "abuse@relay-net.example");
    EXPECT_EQ(relay->contacts[0].source, "RDAP answer (127.0.0.1)");
    // The network's answer is handed back to be kept, under the range it names, as a WhoIs lookup keeps its own.
    IpBytes relayBytes{};
    ASSERT_TRUE(ParseIpBytes("192.0.2.1", relayBytes));
    EXPECT_TRUE(relay->kept.range.Contains(relayBytes));
    EXPECT_NE(relay->kept.wsText.Find("abuse@relay-net.example"), wxNOT_FOUND) << relay->kept.wsText;
    EXPECT_EQ(relay->kept.stored, m_settings.address.now);

    // shop.example, written plainly and defanged, and again behind a redirector: one host, one registrar.
    const FoundParty* host = found.Party(Kind::SiteHost, "192.0.2.10");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->party.url, "http://shop.example/buy");
    ASSERT_EQ(host->contacts.size(), 1u) << Joined(host->lines);
    EXPECT_EQ(host->contacts[0].address, "abuse@host-net.example");
    EXPECT_EQ(host->cdn, "");

    const FoundParty* registrar = found.Party(Kind::Registrar, "shop.example");
    ASSERT_TRUE(registrar);
    EXPECT_EQ(registrar->name, "The registrar of shop.example (Example Registrar Ltd (IANA ID 9999))");
    ASSERT_FALSE(registrar->contacts.empty()) << Joined(registrar->lines);
    EXPECT_EQ(registrar->contacts[0].address, "abuse@registrar.example");
    // The source shows that the registry's reference was followed and the contact taken from the
    // second answer.
    EXPECT_EQ(registrar->contacts[0].source, "the registrar's RDAP answer (127.0.0.1)");
    // A web form counts as a contact too and stands behind the mail address; PartyReportJob has to
    // pass over such entries.
    EXPECT_TRUE(registrar->contacts.back().bWebForm);

    // An address in a CDN's published range is said to be the CDN's.
    const FoundParty* cdn = found.Party(Kind::SiteHost, "104.16.1.1");
    ASSERT_TRUE(cdn);
    EXPECT_EQ(cdn->cdn, "Cloudflare");
    EXPECT_NE(Joined(cdn->lines).find("content delivery network"), std::string::npos);

    // A host without address and the registry's "not found" are lines; the redirector is named.
    EXPECT_NE(found.notes.find("The host nowhere.example of http://nowhere.example/ has no address"),
              std::string::npos)
        << found.notes;
    // The host without an address gives just the note above, but the domain's registrar is still a
    // party, with the failure in its own lines.
    const FoundParty* unknown = found.Party(Kind::Registrar, "nowhere.example");
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->contacts.empty());
    EXPECT_NE(Joined(unknown->lines).find("no record of this domain"), std::string::npos) << Joined(unknown->lines);
    EXPECT_NE(found.notes.find("www.google.com, a known Google redirect"), std::string::npos) << found.notes;
    EXPECT_EQ(found.parties.size(), 5u);
}

TEST_F(PartySearchOverLoopback, LookupsAreCappedPerMessageAndPerServer)
{
    const std::string message = "http://shop.example/ http://other.example/ http://third.example/\n";
    m_settings.iMaxSites = 2;
    m_settings.iMaxPerServer = 1;
    // The relay is left empty, so that no relay lookup takes the one query.
    const Gathered found = Find(message, "");
    EXPECT_NE(found.notes.find("1 more sites are not looked up: at most 2 sites"), std::string::npos) << found.notes;
    // The first lookup at the server is asked; the rest say why not.
    const FoundParty* first = found.Party(Kind::SiteHost, "192.0.2.10");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->contacts.size(), 1u) << Joined(first->lines);
    for (const char* other : {"shop.example", "other.example", "192.0.2.11"})
    {
        const FoundParty* party = found.Party(other[0] == '1' ? Kind::SiteHost : Kind::Registrar, other);
        ASSERT_TRUE(party) << other;
        EXPECT_TRUE(party->contacts.empty()) << other;
        EXPECT_NE(Joined(party->lines).find("has been asked 1 times for this message"), std::string::npos)
            << Joined(party->lines);
    }
    // The third site is past the cap of 2, so it gets no party, not even one with a refusal in its
    // lines.
    EXPECT_FALSE(found.Party(Kind::Registrar, "third.example"));
}

TEST_F(PartySearchOverLoopback, TheAbuseZoneIsAskedOnlyWhenNamedAndAfterRdap)
{
    // RDAP names no abuse address for 192.0.2.20.
    const FoundParty off = Find("", "192.0.2.20").parties.at(0);
    EXPECT_TRUE(off.contacts.empty());
    EXPECT_EQ(m_dns.QueryLog().find("abuse-zone"), std::string::npos);

    m_settings.address.abuseZone = "abuse-zone.example";
    // With an empty message the relay is the party at 0. The zone's name is the one setting
    // changed since the first search, so the contact gained is owed to it.
    const FoundParty on = Find("", "192.0.2.20").parties.at(0);
    ASSERT_EQ(on.contacts.size(), 1u) << Joined(on.lines);
    EXPECT_EQ(on.contacts[0].address, "abuse@zone.example");
    EXPECT_EQ(on.contacts[0].source, "abuse-zone.example answer (abuse-zone.example)");
    EXPECT_NE(m_dns.QueryLog().find("20.2.0.192.abuse-zone.example"), std::string::npos);
}

TEST_F(PartySearchOverLoopback, AStopEndsTheSearchAfterThePartyAtHand)
{
    StopSignal stop;
    const Gathered found = Find(ReadFile(Own("spam/advertised-sites.eml").Path()), "192.0.2.1", &stop);
    EXPECT_EQ(found.parties.size(), 1u);
    // The relay is given as an address and its service comes from ipv4.json, so that lookup needs
    // no DNS. The sites' names would need it; an empty log shows the search ended before them.
    EXPECT_EQ(m_dns.QueryLog(), "");
}

TEST(PartyReportJob, TheReportGoesToTheFirstMailContactWithThePartysSentence)
{
    FoundParty host;
    host.party.kind = Kind::SiteHost;
    host.party.address = "192.0.2.10";
    host.party.url = "http://shop.example/buy";
    // The web form stands first on purpose: a report goes by mail, so the entry whose flag is true
    // has to be skipped.
    host.contacts = {{"https://host.example/abuse-form", true, "RDAP"}, {"abuse@host.example", false, "RDAP"}};
    ReportJob job;
    ASSERT_TRUE(PartyReportJob(host, true, job));
    EXPECT_EQ(job.wsTo, "abuse@host.example");
    // The link is defanged: http becomes hxxp and the host's dot is bracketed, so that a mail
    // program does not make it clickable. The path stays as it is.
    EXPECT_EQ(job.wsPartyReason,
              "The site advertised in this spam, hxxp://shop[.]example/buy, resolves to 192.0.2.10 on your network.");

    // With the mail address removed, just the web form is left. The call returns false and the
    // recipient stays empty.
    host.contacts.pop_back();
    ReportJob unchanged;
    EXPECT_FALSE(PartyReportJob(host, true, unchanged));
    EXPECT_EQ(unchanged.wsTo, "");
}
} // namespace
