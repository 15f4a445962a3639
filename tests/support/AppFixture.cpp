#include "support/AppFixture.h"

#include "core/config/Preferences.h"
#include "support/TestSupport.h"

#include <wx/config.h>
#include <wx/snglinst.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdlib>

namespace norvex_test
{
namespace
{
const char* const kRouteWithDefault =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t00000000\t0100A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
}

void AppFixture::SetUp()
{
    UseFreshConfigHome();
    m_routeTable = MakeTempDir("route") + "/route";
    WriteFile(m_routeTable, kRouteWithDefault);
    ClearCapturedLog();
    // Most tests start without a registry; those about the offer turn it back on.
    App().bOfferMissingRegistry = false;
}

void AppFixture::TearDown()
{
    if (m_started)
        StopApp();
    delete App().pInstanceChecker;
    App().pInstanceChecker = nullptr;
}

void AppFixture::UseFreshConfigHome()
{
    m_configHome = MakeTempDir("config");
    setenv("XDG_CONFIG_HOME", m_configHome.c_str(), 1);
}

bool AppFixture::StartApp()
{
    // Each start begins from the compiled-in table, as a new process would.
    App().prefs = Preferences();
    App().wsRouteTablePath = m_routeTable;
    App().pConfig = nullptr;
    const bool ok = App().OnInit();
    m_started = ok;
    Pump();
    return ok;
}

void AppFixture::StopApp()
{
    m_started = false;
    if (MyFrame* frame = App().pFrame)
    {
        frame->Close(true);
        for (int i = 0; i < 50 && App().pFrame; ++i)
            Pump(1);
    }
    App().OnExit();
    // The process would end here, releasing the instance name.
    delete App().pInstanceChecker;
    App().pInstanceChecker = nullptr;
}

void AppFixture::ServeLookupFilesFrom(const std::string& baseUrl)
{
    wxGetApp().prefs.Set(Pref::RdapBootstrapUrl, baseUrl);
    wxGetApp().prefs.Set(Pref::IanaIpv6Url, baseUrl + "/ipv6.xml");
}

MyApp& AppFixture::App() const
{
    return wxGetApp();
}

MyFrame* AppFixture::Frame() const
{
    return App().pFrame;
}

std::string AppFixture::ConfigText() const
{
    return ReadFile(ConfigFile());
}

void AppFixture::WaitWhileSending(int iLimitMs) const
{
    const wxLongLong llDeadline = wxGetUTCTimeMillis() + iLimitMs;
    while (Frame() && Frame()->IsSending() && wxGetUTCTimeMillis() < llDeadline)
    {
        Pump(1);
        wxMilliSleep(5);
    }
    Pump();
}

} // namespace norvex_test
