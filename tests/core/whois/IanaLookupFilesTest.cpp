// Refreshing the RDAP bootstrap files and the IPv6 registry from a web copy
// served over HTTPS on loopback.
#include "servers/HttpFileServer.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include "core/net/HttpFetch.h"
#include "core/whois/IanaLookupFiles.h"
#include "core/whois/RegistryUpdate.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>

namespace
{
using namespace norvex_test;

const char* const kBootstrap = R"({"services": [[["192.0.2.0/24"], ["https://rdap.example/"]]]})";
const char* const kDomainBootstrap = R"({"services": [[["example"], ["https://rdap.example/"]]]})";
const char* const kIpv6Registry = "<registry><record><prefix>2001:db8::/32</prefix><whois>w.example</whois>"
                                  "<status>ALLOCATED</status></record></registry>";

TEST(IanaLookupFiles, GoodCopiesAreInstalledAndBadOnesKeepWhatIsThere)
{
    const std::string web = MakeTempDir("iana-files-web");
    const std::string data = MakeTempDir("iana-files-data");
    std::filesystem::create_directories(web + "/rdap");
    WriteFile(web + "/rdap/ipv4.json", kBootstrap);
    WriteFile(web + "/rdap/ipv6.json", kBootstrap);
    WriteFile(web + "/rdap/dns.json", kDomainBootstrap);
    WriteFile(web + "/ipv6.xml", kIpv6Registry);
    HttpFileServer server(web, true);
    ASSERT_TRUE(server.Running());
    SetTrustedCaFile(wxString::FromUTF8(server.CertificateFile()));
    const wxString wsData = wxString::FromUTF8(data);
    const wxString wsBase = wxString::FromUTF8(server.BaseUrl() + "/rdap");
    const wxString wsIpv6 = wxString::FromUTF8(server.BaseUrl() + "/ipv6.xml");

    for (const LookupFileRefresh& refresh : RefreshLookupFiles(wsData, wsBase, wsIpv6))
        EXPECT_TRUE(refresh.bInstalled) << refresh.wsFileName << ": " << refresh.wsError;
    EXPECT_EQ(ReadFile(data + "/ipv4.json"), kBootstrap);
    EXPECT_EQ(ReadFile(data + "/ipv6-unicast-address-assignments.xml"), kIpv6Registry);
    EXPECT_EQ(ReadFile(data + "/dns.json"), kDomainBootstrap);

    // A cut file, an error page and a registry that is not one.
    WriteFile(web + "/rdap/ipv4.json", std::string(kBootstrap).substr(0, 20));
    std::filesystem::remove(web + "/rdap/ipv6.json");
    WriteFile(web + "/ipv6.xml", "<html>Service unavailable</html>");
    WriteFile(web + "/rdap/dns.json", "[]");
    const std::vector<LookupFileRefresh> refreshed = RefreshLookupFiles(wsData, wsBase, wsIpv6);
    ASSERT_EQ(refreshed.size(), 4u);
    EXPECT_TRUE(refreshed[0].wsError.StartsWith("it is not valid JSON")) << refreshed[0].wsError;
    EXPECT_EQ(refreshed[1].wsError, "the server answered with an error");
    EXPECT_EQ(refreshed[2].wsError, "it is not an IANA registry file");
    EXPECT_EQ(refreshed[3].wsError, "it has no list of services");
    for (const LookupFileRefresh& refresh : refreshed)
        EXPECT_FALSE(refresh.bInstalled) << refresh.wsFileName;
    EXPECT_EQ(ReadFile(data + "/ipv4.json"), kBootstrap);
    EXPECT_EQ(ReadFile(data + "/ipv6.json"), kBootstrap);
    EXPECT_EQ(ReadFile(data + "/ipv6-unicast-address-assignments.xml"), kIpv6Registry);
    EXPECT_EQ(ReadFile(data + "/dns.json"), kDomainBootstrap);
    EXPECT_FALSE(FileExists(data + "/ipv4.json.download"));
    SetTrustedCaFile(wxString());
}
// A download that cannot be kept names why: too large, or no room to save it.
TEST(RegistryDownload, FailureNamesItsCause)
{
    const std::string web = MakeTempDir("iana-download-web");
    WriteFile(web + "/huge.xml", std::string(11 * 1024 * 1024, '<'));
    WriteFile(web + "/reg.xml", std::string(200 * 1024, '<'));
    HttpFileServer server(web);
    const std::string data = MakeTempDir("iana-download-data");

    const RegistryDownload huge = DownloadRegistry(wxString::FromUTF8(server.BaseUrl() + "/huge.xml"),
                                                   wxString::FromUTF8(data + "/latest.xml"));
    EXPECT_FALSE(huge.bFetched);
    EXPECT_EQ(huge.wsErrorText, "File larger than 10 MB");
    EXPECT_FALSE(FileExists(data + "/latest.xml"));

    // A full disk: a file system of 64 KB of its own.
    const std::string full = MakeTempDir("iana-download-full");
    if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a 64 KB tmpfs cannot be mounted here (needs root): " << std::strerror(errno);
    const RegistryDownload cut = DownloadRegistry(wxString::FromUTF8(server.BaseUrl() + "/reg.xml"),
                                                  wxString::FromUTF8(full + "/latest.xml"));
    const bool bLeft = FileExists(full + "/latest.xml");
    umount2(full.c_str(), MNT_DETACH);
    EXPECT_FALSE(cut.bFetched);
    EXPECT_EQ(cut.wsErrorText, "Cannot save the download (No space left on device)");
    EXPECT_FALSE(bLeft);
}
} // namespace
