// RDAP lookups against HTTPS servers on loopback with certificates made for
// the run: the service the bootstrap file names, redirects across servers,
// and answers that are broken, huge, slow or stopped.
#include "servers/HttpFileServer.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"
#include "servers/LoopbackPorts.h"

#include "core/net/HttpFetch.h"
#include "core/net/StopSignal.h"
#include "core/whois/RdapLookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace
{
using namespace norvex_test;

IpAddress Address(const char* text)
{
    const std::optional<IpAddress> address = ParseIpAddress(text);
    EXPECT_TRUE(address) << text;
    return address.value_or(IpAddress{});
}

class RdapLookupOverHttps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_web = MakeTempDir("rdap-web");
        m_dataDir = MakeTempDir("rdap-data");
        std::filesystem::create_directories(m_web + "/rdap/ip");
        Publish("2001:db8:4000::1", ReadFile(Own("rdap/ipv6-nested-abuse.json").Path()));
        Publish("192.0.2.1", "{\"objectClassName\": \"ip network\", \"entities\": [");
        Publish("192.0.2.2", "{\"objectClassName\": \"ip network\", \"remarks\": [\"" + std::string(10 << 20, 'a') + "\"]}");
        Publish("192.0.2.3", ReadFile(Own("rdap/error-not-found.json").Path()));

        // The second registry, and the first one that sends some queries on to it.
        m_second = std::make_unique<HttpFileServer>(m_web, true);
        ASSERT_TRUE(m_second->Running());
        m_first = std::make_unique<HttpFileServer>(
            m_web, true, std::vector<std::string>{"--redirect", "/registry/=" + m_second->BaseUrl() + "/rdap/"});
        ASSERT_TRUE(m_first->Running());
        const std::string bundle = m_web + "/../certificates.pem";
        WriteFile(bundle, ReadFile(m_first->CertificateFile()) + ReadFile(m_second->CertificateFile()));
        SetTrustedCaFile(wxString::FromUTF8(bundle));

        WriteFile(m_dataDir + "/ipv4.json",
                  R"({"services": [[["192.0.2.0/24"], [")" + m_first->BaseUrl() + R"(/rdap/"]],
                                   [["198.51.100.0/24"], ["https://127.0.0.1:)" + std::to_string(m_stalled.Port()) +
                      R"(/"]]]})");
        WriteFile(m_dataDir + "/ipv6.json",
                  R"({"services": [[["2001:db8::/32"], [")" + m_first->BaseUrl() + R"(/registry"]]]})");
    }

    void TearDown() override { SetTrustedCaFile(wxString()); }

    void Publish(const std::string& address, const std::string& answer)
    {
        WriteFile(m_web + "/rdap/ip/" + address, answer);
    }

    RdapResult LookUp(const char* address, const RdapLimits& limits = RdapLimits())
    {
        const RdapTarget target = FindRdapTarget(wxString::FromUTF8(m_dataDir), Address(address));
        EXPECT_FALSE(target.url.empty()) << target.wsError;
        const StopSignal stop;
        return FetchRdap(target.url, limits, stop);
    }

    std::string m_web;
    std::string m_dataDir;
    StalledListener m_stalled;
    std::unique_ptr<HttpFileServer> m_second;
    std::unique_ptr<HttpFileServer> m_first;
};

TEST_F(RdapLookupOverHttps, ARedirectToAnotherRegistryIsFollowed)
{
    const RdapResult result = LookUp("2001:db8:4000::1");
    ASSERT_EQ(result.outcome, RdapResult::Outcome::Answered) << result.wsError;
    EXPECT_EQ(result.redirectedTo, m_second->BaseUrl() + "/rdap/ip/2001:db8:4000::1");
    EXPECT_EQ(result.network.AbuseEmails().front(), "abuse@example.net");
    EXPECT_TRUE(result.wsText.StartsWith("% Abuse contact for '2001:db8:4000:: - "));
    EXPECT_TRUE(m_first->RequestLog().find("/registry/ip/2001:db8:4000::1") != std::string::npos);
}

TEST_F(RdapLookupOverHttps, TheRecordedRegistryAnswersComeThrough)
{
    NORVEX_READ_FIXTURE(ripe, Recorded("rdap/ripe-193.0.0.0-193.0.7.255.json"));
    Publish("192.0.2.9", ripe);
    const RdapResult result = LookUp("192.0.2.9");
    ASSERT_EQ(result.outcome, RdapResult::Outcome::Answered) << result.wsError;
    EXPECT_EQ(result.redirectedTo, "");
    EXPECT_TRUE(result.wsText.StartsWith("% Abuse contact for '193.0.0.0 - 193.0.7.255' is 'abuse@ripe.net'\n"));
}

TEST_F(RdapLookupOverHttps, FailuresSayWhatWentWrong)
{
    RdapLimits quick;
    quick.lConnectTimeoutSec = 1;
    quick.lTotalTimeoutSec = 2;
    struct Case
    {
        const char* address;
        const char* error;
    } cases[] = {
        {"192.0.2.1", "it is not valid JSON"},
        {"192.0.2.2", "the answer is larger than 2048 KB"},
        {"192.0.2.3", "the server answered with error 404: Not Found"},
        {"192.0.2.4", "the server has no record of this address (HTTP status 404)"},
        {"198.51.100.1", "no answer in time (1 s to connect, 2 s for the whole answer)"},
    };
    for (const Case& c : cases)
    {
        const RdapResult result = LookUp(c.address, quick);
        EXPECT_EQ(result.outcome, RdapResult::Outcome::Failed) << c.address;
        EXPECT_TRUE(result.wsError.StartsWith(c.error)) << c.address << ": " << result.wsError;
    }
}

TEST_F(RdapLookupOverHttps, AnUntrustedCertificateIsRefused)
{
    SetTrustedCaFile(wxString());
    const RdapResult result = LookUp("2001:db8:4000::1");
    EXPECT_EQ(result.outcome, RdapResult::Outcome::Failed);
    EXPECT_TRUE(result.wsError.Lower().Contains("certificate")) << result.wsError;
}

TEST_F(RdapLookupOverHttps, StopEndsAWaitAtOnce)
{
    const RdapTarget target = FindRdapTarget(wxString::FromUTF8(m_dataDir), Address("198.51.100.1"));
    StopSignal stop;
    RdapLimits patient;
    patient.lConnectTimeoutSec = 300;
    patient.lTotalTimeoutSec = 300;
    auto running = std::async(std::launch::async, [&] { return FetchRdap(target.url, patient, stop); });
    stop.Raise();
    ASSERT_EQ(running.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(running.get().outcome, RdapResult::Outcome::Stopped);
}

TEST_F(RdapLookupOverHttps, TheBootstrapNamesNoServiceOrCannotBeRead)
{
    struct Case
    {
        const char* address;
        const char* file;
        const char* text;
        const char* error;
    } cases[] = {
        {"203.0.113.1", nullptr, nullptr, "The RDAP bootstrap file names no service for 203.0.113.1"},
        {"192.0.2.1", "ipv4.json", R"({"services": [[["192.0.2.0/24"], ["http://plain.example/"]]]})",
         "The RDAP service for 192.0.2.1 is not offered over HTTPS"},
        {"192.0.2.1", "ipv4.json", "{\"services\": [", "The RDAP bootstrap file 'ipv4.json' cannot be used: it is not valid JSON"},
        {"2001:db8::1", "ipv6.json", "", "The RDAP bootstrap file 'ipv6.json' cannot be used: it is not valid JSON"},
    };
    for (const Case& c : cases)
    {
        if (c.file)
            WriteFile(m_dataDir + "/" + c.file, c.text);
        const RdapTarget target = FindRdapTarget(wxString::FromUTF8(m_dataDir), Address(c.address));
        EXPECT_EQ(target.url, "");
        EXPECT_TRUE(target.wsError.StartsWith(c.error)) << target.wsError;
    }
    std::remove((m_dataDir + "/ipv6.json").c_str());
    EXPECT_FALSE(HasRdapBootstrap(wxString::FromUTF8(m_dataDir), Address("2001:db8::1")));
    EXPECT_EQ(FindRdapTarget(wxString::FromUTF8(m_dataDir), Address("2001:db8::1")).wsError,
              "The RDAP bootstrap file 'ipv6.json' cannot be used: the file cannot be opened");
}
} // namespace
