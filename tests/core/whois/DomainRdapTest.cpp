// Reading registries' and registrars' RDAP answers for domains: the registrar,
// its abuse contact wherever the answer puts it, the link to the registrar's
// own answer; and IANA's bootstrap file for domains.
#include "core/whois/DomainBootstrap.h"
#include "core/whois/DomainRdap.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace norvex_test;

struct AnswerCase
{
    Fixture fixture;
    std::string registrar;
    std::string firstAbuse;  // empty: none with an address
    bool bWebForm = false;
    std::string related;     // the start of the related link
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.fixture;
}

class DomainAnswers : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(DomainAnswers, TheRegistrarsAbuseContactIsFound)
{
    const AnswerCase& c = GetParam();
    NORVEX_READ_FIXTURE(json, c.fixture);
    DomainRdap domain;
    wxString wsError;
    ASSERT_TRUE(ReadDomainRdap(json, domain, wsError)) << wsError;
    EXPECT_EQ(domain.registrarName, c.registrar);
    if (c.firstAbuse.empty())
        EXPECT_TRUE(domain.abuse.empty()) << domain.abuse.front().address;
    else
    {
        ASSERT_FALSE(domain.abuse.empty());
        EXPECT_EQ(domain.abuse.front().address, c.firstAbuse);
        EXPECT_EQ(domain.abuse.front().bWebForm, c.bWebForm);
    }
    EXPECT_EQ(domain.relatedUrl.substr(0, c.related.size()), c.related);
    EXPECT_EQ(domain.relatedUrl.empty(), c.related.empty()) << domain.relatedUrl;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DomainAnswers,
    ::testing::Values(
        AnswerCase{Own("rdap-domain/registrar-thick.json"), "Example Registrar Ltd", "abuse@registrar.example"},
        AnswerCase{Own("rdap-domain/contact-uri-only.json"), "Form Registrar", "https://form-registrar.example/abuse",
                   true},
        AnswerCase{Recorded("rdap-domain/verisign-com-google.com.json"), "MarkMonitor Inc.",
                   "abusecomplaints@markmonitor.com", false, "https://rdap.markmonitor.com/rdap/domain/GOOGLE.COM"},
        AnswerCase{Recorded("rdap-domain/registrar-markmonitor-google.com.json"), "",
                   "abusecomplaints@markmonitor.com"},
        AnswerCase{Recorded("rdap-domain/verisign-com-example.com-empty-abuse.json"),
                   "RESERVED-Internet Assigned Numbers Authority", ""},
        AnswerCase{Recorded("rdap-domain/registrar-namecheap-bitcoin.org.json"), "NAMECHEAP INC",
                   "abuse@namecheap.com"},
        AnswerCase{Recorded("rdap-domain/registry-tube-you.tube.json"), "MarkMonitor, Inc.",
                   "abusecomplaints@markmonitor.com", false, "https://rdap.markmonitor.com/rdap/domain/you.tube"},
        AnswerCase{Recorded("rdap-domain/registrar-comlaude-amazon.cyou.json"), "NOM-IQ Ltd dba Com Laude", "abuse@comlaude.com"},
        AnswerCase{Recorded("rdap-domain/registry-zdns-bitcoin.top.json"),
                   "成都西维数码科技有限公司", "westabuse@gmail.com"}),
    CaseName<AnswerCase>);

TEST(DomainRdap, ErrorsAndOtherObjectsAreRefusedWithTheirReason)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"({"errorCode": 404, "title": "Not Found"})", "the server answered with error 404: Not Found"},
        {R"({"objectClassName": "ip network"})", "the answer is not a domain"},
        {"[1, 2]", "the answer is not an RDAP object"},
    };
    for (const auto& [json, reason] : cases)
    {
        DomainRdap domain;
        wxString wsError;
        EXPECT_FALSE(ReadDomainRdap(json, domain, wsError)) << json;
        EXPECT_EQ(wsError, reason) << json;
    }
    Fixture recorded = Recorded("rdap-domain/error-ripe-404.json");
    if (HaveSharedFixtures())
    {
        DomainRdap domain;
        wxString wsError;
        EXPECT_FALSE(ReadDomainRdap(ReadFile(recorded.Path()), domain, wsError));
        EXPECT_TRUE(wsError.StartsWith("the server answered with error 404")) << wsError;
    }
}

TEST(DomainRdap, HugeAndDeepAnswersAreReadWithinBounds)
{
    const std::string abuse =
        R"({"roles": ["abuse"], "vcardArray": ["vcard", [["email", {}, "text", "deep@abuse.example"]]]})";
    std::string many = R"({"objectClassName": "domain", "entities": [)";
    for (int i = 0; i < 1000; ++i)
        many += abuse + ",";
    many += abuse + "]}";
    std::string deep = R"({"objectClassName": "domain")";
    for (int i = 0; i < 100; ++i)
        deep += R"(, "entities": [{"roles": ["abuse"], "vcardArray": ["vcard", [["email", {}, "text", "a)" +
                std::to_string(i) + R"(@abuse.example"]]])";
    for (int i = 0; i < 100; ++i)
        deep += "}]";
    deep += "}";
    DomainRdap domain;
    wxString wsError;
    ASSERT_TRUE(ReadDomainRdap(many, domain, wsError)) << wsError;
    EXPECT_EQ(domain.abuse.size(), 1u);
    EXPECT_EQ(domain.nEntitiesLeftOut, 1001 - kMaxDomainRdapEntities);
    ASSERT_TRUE(ReadDomainRdap(deep, domain, wsError)) << wsError;
    EXPECT_EQ(domain.abuse.size(), static_cast<size_t>(kMaxDomainRdapDepth));
    EXPECT_EQ(domain.nEntitiesLeftOut, 1u);
}

TEST(DomainBootstrap, TheLongestListedSuffixNamesTheService)
{
    DomainBootstrap bootstrap;
    wxString wsError;
    ASSERT_TRUE(bootstrap.Read(R"({"services": [[["com", "NET"], ["http://plain.example/", "https://rdap.example/com/"]],
        [["co.example"], ["https://co.example/rdap/"]], [["kg"], ["http://rdap.kg.example/"]], [["example"], ["https://ex/"]]]})",
                               wsError))
        << wsError;
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"shop.com", true, "https://rdap.example/com/"}, {"a.b.net", true, "https://rdap.example/com/"},
        {"x.co.example", true, "https://co.example/rdap/"}, {"y.example", true, "https://ex/"},
        {"z.kg", true, ""},                                  {"omgo.io", false, ""},
    };
    for (const auto& [domain, bFound, url] : cases)
    {
        const DomainBootstrap::Service service = bootstrap.Find(domain);
        EXPECT_EQ(service.bFound, bFound) << domain;
        EXPECT_EQ(service.url, url) << domain;
    }

    const Fixture recorded = Recorded("iana/dns.json");
    if (!HaveSharedFixtures())
        GTEST_SKIP() << SharedFixturesMissing();
    ASSERT_TRUE(bootstrap.ReadFile(wxString::FromUTF8(recorded.Path()), wsError)) << wsError;
    EXPECT_EQ(bootstrap.Find("google.com").url, "https://rdap.verisign.com/com/v1/");
    EXPECT_FALSE(bootstrap.Find("omgo.io").bFound);
    EXPECT_TRUE(bootstrap.Find("x.kg").bFound);
    EXPECT_EQ(bootstrap.Find("x.kg").url, "");
}
} // namespace
