// A domain's registrar and its abuse contact, asked of registry and
// registrar RDAP servers on loopback (HTTPS, certificates made for the run):
// the registrar's own answer first, links that are not followed, failures as
// lines, the day's cache, a Stop.
#include "servers/HttpFileServer.h"
#include "servers/LoopbackPorts.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include "core/net/HttpFetch.h"
#include "core/net/StopSignal.h"
#include "core/whois/RegistrarLookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <regex>

namespace
{
using namespace norvex_test;
using Outcome = RegistrarLookupResult::Outcome;

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class RegistrarLookupOverHttps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_web = MakeTempDir("registrar-web");
        m_dataDir = MakeTempDir("registrar-data");
        std::filesystem::create_directories(m_web + "/registry/domain");
        std::filesystem::create_directories(m_web + "/registrar/domain");
        m_server = std::make_unique<HttpFileServer>(m_web, true);
        ASSERT_TRUE(m_server->Running());
        SetTrustedCaFile(wxString::FromUTF8(m_server->CertificateFile()));
        WriteFile(m_dataDir + "/dns.json",
                  R"({"services": [[["example", "com", "tube"], [")" + m_server->BaseUrl() + R"(/registry/"]],
                                   [["kg"], ["http://rdap.kg.example/"]],
                                   [["stalled"], ["https://127.0.0.1:)" + std::to_string(m_stalled.Port()) + R"(/"]]]})");
    }

    void TearDown() override { SetTrustedCaFile(wxString()); }

    std::string Local(const std::string& path) const { return m_server->BaseUrl() + path; }

    // The registry's answer for a domain, its related link pointing where asked
    // (the recorded answers' own registrar, written with or without escaped slashes).
    void Registry(const std::string& domain, std::string json, const std::string& related = "")
    {
        json = std::regex_replace(json, std::regex(R"(@REGISTRAR@|https:(\\?/){2}rdap\.markmonitor\.com\\?/rdap)"), related);
        WriteFile(m_web + "/registry/domain/" + domain, json);
    }
    void Registrar(const std::string& domain, const std::string& json)
    {
        WriteFile(m_web + "/registrar/domain/" + domain, json);
    }

    RegistrarLookupResult LookUp(const std::string& domain, time_t now = 1700000000)
    {
        RegistrarJob job;
        job.domain = domain;
        job.wsDataDir = wxString::FromUTF8(m_dataDir);
        job.limits.lConnectTimeoutSec = 5;
        job.limits.lTotalTimeoutSec = 10;
        const StopSignal stop;
        return LookUpRegistrar(job, stop, now);
    }

    std::string m_web;
    std::string m_dataDir;
    StalledListener m_stalled;
    std::unique_ptr<HttpFileServer> m_server;
};

TEST_F(RegistrarLookupOverHttps, TheRegistrarsOwnAnswerComesFirstAndIsKeptForADay)
{
    Registry("shop.example", ReadFile(Own("rdap-domain/registry-thin.json").Path()),
             Local("/registrar/domain/shop.example"));
    Registrar("shop.example", ReadFile(Own("rdap-domain/registrar-thick.json").Path()));
    const RegistrarLookupResult result = LookUp("shop.example");
    ASSERT_EQ(result.outcome, Outcome::Answered) << Joined(result.lines);
    EXPECT_EQ(result.registrar, "Example Registrar Ltd (IANA ID 9999)");
    ASSERT_EQ(result.contacts.size(), 3u) << Joined(result.lines);
    EXPECT_EQ(result.contacts[0].address, "abuse@registrar.example");
    EXPECT_EQ(result.contacts[0].source, "the registrar's RDAP answer (127.0.0.1)");
    // The same address in the registry's answer, written in another case, is listed once.
    EXPECT_EQ(result.contacts[1].address, "REGISTRY-COPY@registrar.example");
    EXPECT_EQ(result.contacts[2].address, "https://registrar.example/report-abuse");
    EXPECT_TRUE(result.contacts[2].bWebForm);
    EXPECT_FALSE(result.bFromCache);

    m_server->Stop();
    const RegistrarLookupResult cached = LookUp("shop.example", 1700000000 + 3600);
    EXPECT_TRUE(cached.bFromCache);
    EXPECT_EQ(cached.registrar, result.registrar);
    ASSERT_EQ(cached.contacts.size(), 3u);
    EXPECT_EQ(cached.contacts[2].address, result.contacts[2].address);
    EXPECT_TRUE(cached.contacts[2].bWebForm);
    // A day later the servers are asked again (and are gone).
    EXPECT_EQ(LookUp("shop.example", 1700000000 + 24 * 3600).outcome, Outcome::Failed);
}

struct LinkCase
{
    const char* name;
    std::string related;    // the registry's related link; "SELF" for its own URL
    std::string line;       // the line that says what became of it
};

TEST_F(RegistrarLookupOverHttps, LinksThatAreNotFollowedLeaveTheRegistrysContact)
{
    const LinkCase cases[] = {
        {"plain http", "http://127.0.0.1:1/registrar/domain/shop.example",
         "The link to the registrar's RDAP answer is not HTTPS (http://127.0.0.1:1/registrar/domain/shop.example); "
         "it is not followed."},
        {"loop", "SELF", "The link to the registrar's RDAP answer leads back to an answer already read"},
        {"missing", Local("/registrar/domain/gone.example"),
         "the registrar cannot answer: the server has no record of this domain (HTTP status 404)"},
    };
    for (const LinkCase& c : cases)
    {
        const std::string related = c.related == "SELF" ? Local("/registry/domain/shop.example") : c.related;
        Registry("shop.example", ReadFile(Own("rdap-domain/registry-thin.json").Path()), related);
        std::filesystem::remove(m_dataDir + "/domain-cache.json");
        const RegistrarLookupResult result = LookUp("shop.example");
        EXPECT_EQ(result.outcome, Outcome::Answered) << c.name;
        ASSERT_EQ(result.contacts.size(), 1u) << c.name;
        EXPECT_EQ(result.contacts[0].address, "registry-copy@registrar.example") << c.name;
        EXPECT_NE(Joined(result.lines).find(c.line), std::string::npos) << c.name << ":\n" << Joined(result.lines);
    }
}

TEST_F(RegistrarLookupOverHttps, FailuresAreLinesAndNoContactIsSaid)
{
    Registry("error.example", R"({"errorCode": 404, "title": "Not Found"})");
    Registry("nocontact.example", R"({"objectClassName": "domain", "entities": [{"roles": ["abuse"],
        "vcardArray": ["vcard", [["email", {}, "text", ""]]]}]})");
    const std::pair<std::string, std::string> failures[] = {
        {"error.example", "the registry cannot answer: the server answered with error 404: Not Found"},
        {"unlisted.example", "the registry cannot answer: the server has no record of this domain (HTTP status 404)"},
        {"omgo.io", "No RDAP service is known for the domain omgo.io."},
        {"x.kg", "The RDAP service for .kg is not offered over HTTPS; it is not asked."},
    };
    for (const auto& [domain, line] : failures)
    {
        const RegistrarLookupResult result = LookUp(domain);
        EXPECT_EQ(result.outcome, Outcome::Failed) << domain;
        EXPECT_NE(Joined(result.lines).find(line), std::string::npos) << domain << ":\n" << Joined(result.lines);
    }
    const RegistrarLookupResult none = LookUp("nocontact.example");
    EXPECT_EQ(none.outcome, Outcome::NoContact);
    EXPECT_EQ(none.lines.back(), "Neither answer names an abuse contact with an address.");

    std::filesystem::remove(m_dataDir + "/dns.json");
    EXPECT_NE(Joined(LookUp("new.example").lines).find("The RDAP bootstrap file for domains 'dns.json' cannot be used"),
              std::string::npos);
}

TEST_F(RegistrarLookupOverHttps, AStopEndsALookupThatWaitsOnAServer)
{
    RegistrarJob job;
    job.domain = "slow.stalled";
    job.wsDataDir = wxString::FromUTF8(m_dataDir);
    StopSignal stop;
    auto running = std::async(std::launch::async, [&] { return LookUpRegistrar(job, stop); });
    EXPECT_EQ(running.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    const auto start = std::chrono::steady_clock::now();
    stop.Raise();
    ASSERT_EQ(running.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(running.get().outcome, Outcome::Stopped);
}

// The recorded pair of one session: the registry's thin answer links to the registrar's own.
TEST_F(RegistrarLookupOverHttps, RecordedRegistryAndRegistrarAnswers)
{
    if (!HaveSharedFixtures())
        GTEST_SKIP() << SharedFixturesMissing();
    Registry("google.com", ReadFile(Recorded("rdap-domain/verisign-com-google.com.json").Path()), Local("/registrar"));
    Registrar("GOOGLE.COM", ReadFile(Recorded("rdap-domain/registrar-markmonitor-google.com.json").Path()));
    const RegistrarLookupResult google = LookUp("google.com");
    ASSERT_EQ(google.outcome, Outcome::Answered) << Joined(google.lines);
    EXPECT_EQ(google.registrar, "MarkMonitor Inc. (IANA ID 292)");
    ASSERT_EQ(google.contacts.size(), 1u);
    EXPECT_EQ(google.contacts[0].address, "abusecomplaints@markmonitor.com");
    EXPECT_EQ(google.contacts[0].source, "the registrar's RDAP answer (127.0.0.1)") << Joined(google.lines);

    // The registrar's answer was not recorded: the registry's contact stands.
    Registry("you.tube", ReadFile(Recorded("rdap-domain/registry-tube-you.tube.json").Path()), Local("/registrar"));
    const RegistrarLookupResult tube = LookUp("you.tube");
    ASSERT_EQ(tube.outcome, Outcome::Answered) << Joined(tube.lines);
    EXPECT_EQ(tube.contacts[0].address, "abusecomplaints@markmonitor.com");
    EXPECT_NE(tube.contacts[0].source.find("the registry's RDAP answer"), std::string::npos);
}
} // namespace
