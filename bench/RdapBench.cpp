#include "RdapBench.h"

#include "BenchSupport.h"

#include "core/config/DataDir.h"
#include "app/Norvex.h"
#include "core/net/HttpFetch.h"
#include "frame/MyFrame.h"
#include "servers/HttpFileServer.h"
#include "support/Fixtures.h"
#include "whois/MyDialogWhoIs.h"

#include <wx/app.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
struct RdapCase
{
    // Addresses outside the answer's range, so that no lookup is answered
    // from the answers kept per network; %d is 8 to 12.
    std::string addressPattern;
    std::string answerPath;
    std::string registryFile;  // the IANA registry of the address's family
    std::string registry;
    std::string bootstrapFile;
    std::string prefix;
};

// The recorded RIPE answer when the corpus is there, else our IPv6 one.
RdapCase PickCase()
{
    if (norvex_test::HaveSharedFixtures())
        return {"193.0.%d.1", norvex_test::Recorded("rdap/ripe-193.0.0.0-193.0.7.255.json").Path(),
                "ipv4-address-space.xml", "<registry><record><prefix>193/8</prefix><whois>127.0.0.1</whois>"
                "<status>ALLOCATED</status></record></registry>", "ipv4.json", "193.0.0.0/8"};
    return {"2001:db8:6%02d::1", norvex_test::Own("rdap/ipv6-nested-abuse.json").Path(),
            "ipv6-unicast-address-assignments.xml", "<registry><record><prefix>2001:db8::/32</prefix>"
            "<whois>127.0.0.1</whois><status>ALLOCATED</status></record></registry>", "ipv6.json", "2001:db8::/32"};
}

// One lookup through the window, until the abuse address is selected.
double LookupMs(MyFrame* frame, const wxString& wsAddress)
{
    const Clock::time_point start = Clock::now();
    PressWhoIsIp(frame, wsAddress);
    const auto done = [frame] {
        auto* dialog = dynamic_cast<MyDialogWhoIs*>(frame->GetCurrentWhoIsDialog());
        return dialog && dialog->IsConnectionClosed() && frame->GetStatusBar()->GetStatusText(1).empty();
    };
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    while (Clock::now() < deadline && !done())
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
    return MillisecondsSince(start);
}
} // namespace

void RunRdapBench(MyFrame* frame)
{
    const RdapCase c = PickCase();
    const std::string web = norvex_test::MakeTempDir("bench-rdap");
    std::filesystem::create_directories(web + "/rdap/ip");
    std::vector<std::string> addresses;
    for (int i = 0; i < 5; ++i)
    {
        addresses.push_back(wxString::Format(wxString(c.addressPattern), i + 8).utf8_string());
        norvex_test::WriteFile(web + "/rdap/ip/" + addresses.back(), norvex_test::ReadFile(c.answerPath));
    }
    norvex_test::HttpFileServer server(web, true);
    if (!server.Running())
    {
        std::fprintf(stderr, "the HTTPS server did not start; no RDAP figure\n");
        return;
    }
    SetTrustedCaFile(wxString::FromUTF8(server.CertificateFile()));
    const std::string dataDir = DataDir().utf8_string();
    norvex_test::WriteFile(dataDir + "/" + c.registryFile, c.registry);
    norvex_test::WriteFile(dataDir + "/" + c.bootstrapFile, R"({"services": [[[")" + c.prefix + R"("], [")" +
                                                                server.BaseUrl() + R"(/rdap/"]]]})");
    const bool bIanaDefault = wxGetApp().prefs.Get(Pref::IanaDefault);
    const int iLastServer = wxGetApp().prefs.Get(Pref::LastProxy);
    wxGetApp().prefs.Set(Pref::IanaDefault, true);
    wxGetApp().prefs.Set(Pref::LastProxy, 0);

    std::vector<double> lookups, fetches;
    for (const std::string& address : addresses)
    {
        lookups.push_back(LookupMs(frame, wxString::FromUTF8(address)));
        fetches.push_back(HttpGetMs(server.BaseUrl() + "/rdap/ip/" + address));
    }
    Print("lookup_rdap_ms", Median(lookups), "ms");
    Print("rdap_fetch_ms", Median(fetches), "ms");

    delete frame->GetCurrentWhoIsDialog();
    SetTrustedCaFile(wxString());
    wxGetApp().prefs.Set(Pref::IanaDefault, bIanaDefault);
    wxGetApp().prefs.Set(Pref::LastProxy, iLastServer);
    std::remove((dataDir + "/" + c.bootstrapFile).c_str());
}
