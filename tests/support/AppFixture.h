// Runs the program's real start-up and shut-down in a fresh data directory.
#pragma once

#include "app/Norvex.h"
#include "frame/MyFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace norvex_test
{

class AppFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the user's configuration folder at a new temporary folder.
    void UseFreshConfigHome();

    // MyApp::OnInit; wrap in wxTEST_DIALOG when it shows boxes.
    bool StartApp();
    // Closes the main window as the user would and runs MyApp::OnExit.
    void StopApp();

    // A registry check also fetches the RDAP bootstrap files and the IPv6
    // registry: from this local server ("ipv4.json", "ipv6.json", "ipv6.xml"),
    // never from the internet.
    static void ServeLookupFilesFrom(const std::string& baseUrl);

    MyApp& App() const;
    MyFrame* Frame() const;
    std::string DataDir() const { return m_configHome + "/Norvex"; }
    std::string ConfigFile() const { return DataDir() + "/Norvex.ini"; }
    std::string ConfigText() const;
    // Runs the window until the send in progress has ended (a box it shows
    // comes up inside this call).
    void WaitWhileSending(int iLimitMs = 30000) const;

    std::string m_configHome;
    std::string m_routeTable;
    bool m_started = false;
};

} // namespace norvex_test
