// The options dialog on the real main window: transfers, abuse strings,
// log and registry file pickers, colours and the last page.
#include "options/OptionsDialogPeer.h"
#include "support/AppFixture.h"
#include "servers/HttpFileServer.h"
#include "support/TestSupport.h"

#include "core/config/Preferences.h"
#include "send/MyDialogSubjEdit.h"

#include <wx/colordlg.h>
#include <wx/config.h>
#include <wx/filedlg.h>

#include <dlfcn.h>
#include <memory>

namespace
{
using namespace norvex_test;

// Answers the one-line editor with `text` (OK) or Cancel.
class AnswerLineEditor : public wxExpectModalBase<MyDialogSubjEdit, AnswerLineEditor>
{
public:
    explicit AnswerLineEditor(const wxString& text, int answer = wxID_OK, wxString* shown = nullptr)
        : m_text(text), m_answer(answer), m_shown(shown)
    {
    }

protected:
    int OnInvoked(MyDialogSubjEdit* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Abuse String");
        if (m_shown)
            *m_shown = dialog->GetText();
        dialog->SetText(m_text);
        return m_answer;
    }

private:
    wxString m_text;
    int m_answer;
    wxString* m_shown;
};

// GTK's colour dialog reads its choice back from its colour selection
// after the testing hook answered, so the choice goes into that widget.
void ChooseInColourWidget(wxColourDialog* dialog, const wxColour& colour)
{
    struct Rgba
    {
        double red, green, blue, alpha;
    };
    using GetSelection = void* (*)(void*);
    using SetRgba = void (*)(void*, const Rgba*);
    auto getSelection =
        reinterpret_cast<GetSelection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
    auto setRgba = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
    ASSERT_TRUE(getSelection && setRgba);
    const Rgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    setRgba(getSelection(dialog->GetHandle()), &rgba);
}

// Picks a colour in the colour dialog and records its title.
class PickColour : public wxExpectModalBase<wxColourDialog, PickColour>
{
public:
    PickColour(const wxColour& colour, wxString* title) : m_colour(colour), m_title(title) {}

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        *m_title = dialog->GetTitle();
        ChooseInColourWidget(dialog, m_colour);
        return wxID_OK;
    }

private:
    wxColour m_colour;
    wxString* m_title;
};

class OptionsDialog : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
    }

    // The dialog as the main window prepares it, values shown.
    std::unique_ptr<MyDialogSrOptions> Make()
    {
        auto dialog = std::make_unique<MyDialogSrOptions>(Frame(), *Frame());
        dialog->asPreambles = Frame()->GetPreambleChoice()->GetStrings();
        dialog->asAbuseStrings = Frame()->AbuseStrings();
        dialog->prefs = App().prefs;
        dialog->TransferDataToWindow();
        return dialog;
    }

    void OpenOptions(RunOptionsDialog::Driver drive)
    {
        wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetOptionsMenuId()), RunOptionsDialog(std::move(drive)));
    }

    std::string DataFile(const std::string& name) const { return DataDir() + "/" + name; }
};

TEST_F(OptionsDialog, ShowsTheStoredValuesAndCopiesThemBackOnlyOnOk)
{
    App().prefs.Set(Pref::OptionsLastPage, 2);
    App().prefs.Set(Pref::IpLogCsv, false);
    App().prefs.Set(Pref::AutoMungeOnSend, false);
    App().prefs.Set(Pref::DividerText, "-- cut --");

    OpenOptions([](OptionsDialogPeer& p) {
        EXPECT_EQ(p.notebook->GetSelection(), 2);
        EXPECT_FALSE(p.csv->GetValue());
        EXPECT_FALSE(p.autoMunge->GetValue());
        EXPECT_EQ(p.divider->GetValue(), "-- cut --");
        EXPECT_EQ(p.lookup->GetStringSelection(), "RDAP first, WHOIS as fallback");
        EXPECT_EQ(p.sizeCap->GetValue(), 0);
        EXPECT_EQ(p.version->GetLabel(),
                  wxString::Format("Norvex - Vardel - Ver. %d.%d  - Build: %d", g_iVersionMajor, g_iVersionMinor,
                                   g_iVersionBuild));
        p.autoMunge->SetValue(true);
        p.divider->SetValue("== begin ==");
        p.notebook->SetSelection(1);
        return wxID_CANCEL;
    });
    EXPECT_FALSE(App().prefs.Get(Pref::AutoMungeOnSend));
    EXPECT_EQ(App().prefs.Get(Pref::OptionsLastPage), 2);

    OpenOptions([](OptionsDialogPeer& p) {
        p.autoMunge->SetValue(true);
        p.newVersion->SetValue(false);
        p.divider->SetValue("== begin ==");
        p.notebook->SetSelection(1);
        Toggle(p.csv, true);  // CSV takes effect through its handler
        p.lookup->SetStringSelection("WHOIS only");
        p.sizeCap->SetValue(100);
        return wxID_OK;
    });
    EXPECT_EQ(App().prefs.Get(Pref::ReportSizeCapKb), 100);
    EXPECT_EQ(App().prefs.Get(Pref::Lookup), LookupProtocol::WhoIsOnly);
    EXPECT_TRUE(App().prefs.Get(Pref::AutoMungeOnSend));
    EXPECT_FALSE(App().prefs.Get(Pref::NewVersionCheck));
    EXPECT_EQ(App().prefs.Get(Pref::DividerText), "== begin ==");
    EXPECT_EQ(App().prefs.Get(Pref::OptionsLastPage), 1);
    EXPECT_TRUE(App().prefs.Get(Pref::IpLogCsv));

    // What OK took is in the settings file at once.
    const std::string text = ConfigText();
    for (const char* stored : {"[AutoMungeOnSend]\nWanted=1\n", "[NewVersionCheck]\nWanted=0\n",
                               "[Divider]\nText=== begin ==\n", "[Options]\nLastPage=1\n",
                               "[ReportSize]\nCapKB=100\n"})
        EXPECT_NE(text.find(stored), std::string::npos) << stored << " in\n" << text;
}

TEST_F(OptionsDialog, AbuseStringsMoveAndAreWrittenOnOk)
{
    App().asAbuseStrings = wxSplit("a,b,c,d,e", ',');
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);

    p.abuse->SetSelection(2);
    wxTEST_DIALOG(Click(p.addAbuse), AnswerLineEditor("new\nignored second line"));
    EXPECT_EQ(wxJoin(p.abuse->GetStrings(), ','), "a,b,c,new,d,e");

    p.abuse->SetSelection(wxNOT_FOUND);
    wxTEST_DIALOG(Click(p.addAbuse), AnswerLineEditor("top"));
    wxTEST_DIALOG(Click(p.addAbuse), AnswerLineEditor("never", wxID_CANCEL));
    EXPECT_EQ(wxJoin(p.abuse->GetStrings(), ','), "top,a,b,c,new,d,e");

    p.abuse->SetSelection(0);
    Click(p.moveUp);
    EXPECT_EQ(p.abuse->GetString(0), "top");
    Click(p.moveDown);
    EXPECT_EQ(wxJoin(p.abuse->GetStrings(), ','), "a,top,b,c,new,d,e");
    EXPECT_EQ(p.abuse->GetSelection(), 1);
    p.abuse->SetSelection(6);
    Click(p.moveDown);
    EXPECT_EQ(p.abuse->GetString(6), "e");
    Click(p.moveUp);
    EXPECT_EQ(wxJoin(p.abuse->GetStrings(), ','), "a,top,b,c,new,e,d");

    p.abuse->SetSelection(1);
    wxString shown;
    wxTEST_DIALOG(Click(p.editAbuse), AnswerLineEditor("abuse-desk", wxID_OK, &shown));
    EXPECT_EQ(shown, "top");
    Click(p.deleteAbuse);  // the edited item is still the selected one
    EXPECT_EQ(wxJoin(p.abuse->GetStrings(), ','), "a,b,c,new,e,d");
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ(wxJoin(dialog->asAbuseStrings, ','), "a,b,c,new,e,d");
    EXPECT_EQ(App().asAbuseStrings.size(), 5u) << "the dialog only hands its list back";

    OpenOptions([](OptionsDialogPeer& p) {
        p.abuse->SetSelection(0);
        Click(p.deleteAbuse);
        return wxID_OK;
    });
    EXPECT_EQ(wxJoin(App().asAbuseStrings, ','), "b,c,d,e");
    wxConfigBase::Get()->Flush();
    EXPECT_NE(ConfigText().find("[AbuseString/3]\nAbuseString=e"), std::string::npos) << ConfigText();
    OpenOptions([](OptionsDialogPeer& p) {
        p.abuse->Clear();
        return wxID_CANCEL;
    });
    EXPECT_EQ(wxJoin(App().asAbuseStrings, ','), "b,c,d,e");
}

TEST_F(OptionsDialog, EmptyAbuseListNeedsConfirmation)
{
    App().asAbuseStrings = wxSplit("abuse", ',');
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);
    p.abuse->SetSelection(0);
    Click(p.deleteAbuse);

    MessageBoxSeen seen;
    bool accepted = true;
    wxTEST_DIALOG(accepted = dialog->TransferDataFromWindow(), ExpectMessageBox(wxNO, &seen));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(seen.message, "No 'abuse' strings have been specified for highlighting.\nAre you sure you want to quit?");
    EXPECT_EQ(dialog->asAbuseStrings.size(), 1u);

    wxTEST_DIALOG(accepted = dialog->TransferDataFromWindow(), ExpectMessageBox(wxYES));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(dialog->asAbuseStrings.empty());

    wxTEST_DIALOG(MenuCommand(Frame(), Frame()->GetOptionsMenuId()), RunOptionsDialog([](OptionsDialogPeer& p) {
                      p.abuse->Clear();
                      return wxID_OK;
                  }),
                  ExpectMessageBox(wxYES));
    EXPECT_TRUE(App().asAbuseStrings.empty());
    EXPECT_EQ(ConfigText().find("AbuseString="), std::string::npos);
}

TEST_F(OptionsDialog, LogFilePickerKeepsTheNameInTheDataDirectory)
{
    const std::string elsewhere = MakeTempDir("elsewhere");
    App().prefs.Set(Pref::LogName, "");
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);

    // Enabling logging without a name asks for one at once.
    wxTEST_DIALOG(Toggle(p.log, true), wxExpectModal<wxFileDialog>(elsewhere + "/abc.log"));
    EXPECT_EQ(p.logName->GetValue(), "abc.log");
    EXPECT_TRUE(FileExists(DataFile("abc.log")));
    EXPECT_FALSE(FileExists(elsewhere + "/abc.log"));
    EXPECT_TRUE(p.logName->IsEnabled());

    // An existing file: No asks again, Cancel leaves everything as it was.
    WriteFile(elsewhere + "/old.log", "x");
    MessageBoxSeen seen;
    wxTEST_DIALOG(Click(p.logPick), wxExpectModal<wxFileDialog>(elsewhere + "/old.log"),
                  ExpectMessageBox(wxNO, &seen), wxExpectModal<wxFileDialog>(elsewhere + "/old.log"),
                  ExpectMessageBox(wxCANCEL));
    EXPECT_EQ(seen.caption, "File already exist!");
    EXPECT_EQ(seen.message, "A file with this name already exist.\n\nOverwrite the file?");
    EXPECT_TRUE(seen.style & wxNO_DEFAULT);
    EXPECT_EQ(p.logName->GetValue(), "abc.log");

    wxTEST_DIALOG(Click(p.ipLogPick), wxExpectModal<wxFileDialog>(elsewhere + "/old.log"), ExpectMessageBox(wxYES));
    EXPECT_EQ(p.ipLogName->GetValue(), "old.log");
    EXPECT_TRUE(FileExists(DataFile("old.log")));

    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_TRUE(dialog->prefs.Get(Pref::LogWanted));
    EXPECT_EQ(dialog->prefs.Get(Pref::LogName), "abc.log");
}

TEST_F(OptionsDialog, EnabledLogNeedsANameAndDisabledLogKeepsTheOldOne)
{
    App().prefs.Set(Pref::LogWanted, true);
    App().prefs.Set(Pref::LogName, "kept.log");
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);

    p.logName->SetValue("");
    MessageBoxSeen seen;
    bool accepted = true;
    wxTEST_DIALOG(accepted = dialog->TransferDataFromWindow(), ExpectMessageBox(wxOK, &seen));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(seen.message, "You moust select a name & path for the log file!");
    EXPECT_EQ(seen.caption, "Error");

    Toggle(p.log, false);
    p.logName->SetValue("");
    EXPECT_FALSE(p.logName->IsEnabled());
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_FALSE(dialog->prefs.Get(Pref::LogWanted));
    EXPECT_EQ(dialog->prefs.Get(Pref::LogName), "kept.log");

    dialog->prefs.Set(Pref::IpLogName, "");
    wxTEST_DIALOG(Toggle(p.ipLog, true), wxExpectModal<wxFileDialog>("", wxID_CANCEL));  // asked for a name, none given
    p.ipLogName->SetValue("");
    wxTEST_DIALOG(accepted = dialog->TransferDataFromWindow(), ExpectMessageBox(wxOK, &seen));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(seen.message, "You moust select a name & path for the IP log file!");
}

TEST_F(OptionsDialog, SizesAndClearButtonsEachMeanTheirOwnFile)
{
    App().prefs.Set(Pref::LogWanted, true);
    App().prefs.Set(Pref::LogName, "report.log");
    App().prefs.Set(Pref::IpLogWanted, true);
    App().prefs.Set(Pref::IpLogName, "ip.log");
    WriteFile(DataFile("report.log"), "0123456789");
    WriteFile(DataFile("ip.log"), "12345");
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);
    EXPECT_EQ(p.logSize->GetLabel(), "Log file size: 10 bytes");
    EXPECT_EQ(p.ipLogSize->GetLabel(), "IP Log file size: 5 bytes");

    MessageBoxSeen seen;
    wxTEST_DIALOG(Click(p.clearIpLog), ExpectMessageBox(wxNO, &seen));
    EXPECT_EQ(seen.message, "Are you sure you want' to clear the\nlog file " + DataFile("ip.log"));
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_EQ(ReadFile(DataFile("ip.log")), "12345");
    wxTEST_DIALOG(Click(p.clearIpLog), ExpectMessageBox(wxYES));
    EXPECT_EQ(ReadFile(DataFile("ip.log")), "");
    EXPECT_EQ(p.ipLogSize->GetLabel(), "IP Log file size: 0 bytes");
    EXPECT_EQ(ReadFile(DataFile("report.log")), "0123456789");

    // The menu item does the same.
    WriteFile(DataFile("ip.log"), "again");
    wxTEST_DIALOG(MenuCommand(Frame(), ID_MENU_CLEAR_IPLOG), ExpectMessageBox(wxYES));
    EXPECT_EQ(ReadFile(DataFile("ip.log")), "");

    // Switching IP logging off greys the menu item, even if the dialog is then cancelled.
    Toggle(p.ipLog, false);
    EXPECT_FALSE(Frame()->GetMenuBar()->FindItem(ID_MENU_CLEAR_IPLOG)->IsEnabled());
    EXPECT_FALSE(p.csv->IsEnabled());
}

TEST_F(OptionsDialog, RegistryFileMustBeAnExistingFileOfTheDataDirectory)
{
    const std::string elsewhere = MakeTempDir("elsewhere");
    WriteFile(elsewhere + "/reg.xml", "<registry/>");
    WriteFile(DataFile("mine.xml"), "<registry/>");
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);

    MessageBoxSeen outside, missing;
    wxTEST_DIALOG(Click(p.ianaPick), wxExpectModal<wxFileDialog>(elsewhere + "/reg.xml"),
                  ExpectMessageBox(wxOK, &outside), wxExpectModal<wxFileDialog>(DataFile("none.xml")),
                  ExpectMessageBox(wxOK, &missing), wxExpectModal<wxFileDialog>(DataFile("mine.xml")));
    EXPECT_EQ(outside.message, "The file MUST reside in the default data directory :\n" + DataDir());
    EXPECT_EQ(missing.message, "You must chose an existing file!");
    EXPECT_EQ(p.ianaFile->GetValue(), "mine.xml");
    EXPECT_EQ(dialog->prefs.Get(Pref::IanaDataFile), "ipv4-address-space.xml");

    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ(dialog->prefs.Get(Pref::IanaDataFile), "mine.xml");
}

TEST_F(OptionsDialog, CheckNowKeepsAnInstalledRegistryAfterOk)
{
    const std::string web = MakeTempDir("iana-web");
    WriteFile(web + "/reg.xml", ReadFile(Own("iana/ipv4-address-space.xml").Path()));
    WriteFile(DataFile("old.xml"), ReadFile(Own("iana/ipv4-address-space-2015.xml").Path()));
    HttpFileServer server(web);
    App().prefs.Set(Pref::IanaUrl, server.BaseUrl() + "/reg.xml");
    App().prefs.Set(Pref::IanaDataFile, "old.xml");
    ServeLookupFilesFrom(server.BaseUrl());

    OpenOptions([](OptionsDialogPeer& p) {
        wxTEST_DIALOG(Click(p.checkNow), ExpectMessageBox(wxYES), ExpectMessageBox(wxOK));
        EXPECT_EQ(p.ianaFile->GetValue(), "ipv4-address-space-2025-10-10.xml");
        return wxID_OK;
    });
    EXPECT_EQ(App().prefs.Get(Pref::IanaDataFile), "ipv4-address-space-2025-10-10.xml");
}

TEST_F(OptionsDialog, ColourButtonsFollowTheColouringMode)
{
    App().prefs.Set(Pref::ColouringForeground, false);
    App().prefs.Set(Pref::UrlColour, "#FF0000");
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);
    EXPECT_TRUE(p.background->GetValue());
    EXPECT_EQ(p.urlColor->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(p.urlColor->GetForegroundColour(), *wxBLACK);

    wxString title;
    wxTEST_DIALOG(Click(p.referralColor), PickColour(wxColour(0x12, 0xab, 0x34), &title));
    EXPECT_EQ(title, "Choose the \"Referral URL\" color");
    EXPECT_EQ(dialog->prefs.Get(Pref::WhoIsReferralColour), "#12AB34");
    EXPECT_EQ(p.referralColor->GetBackgroundColour(), wxColour(0x12, 0xab, 0x34));

    p.foreground->SetValue(true);
    wxTEST_DIALOG(Click(p.urlColor), PickColour(wxColour(0, 0, 255), &title));
    EXPECT_EQ(title, "Choose the \"URL\" color");
    EXPECT_EQ(p.urlColor->GetForegroundColour(), wxColour(0, 0, 255));
    EXPECT_EQ(dialog->prefs.Get(Pref::UrlColour), "#0000FF");

    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_TRUE(dialog->prefs.Get(Pref::ColouringForeground));
    EXPECT_EQ(App().prefs.Get(Pref::UrlColour), "#FF0000") << "the table changes only through the opener on OK";
}

TEST_F(OptionsDialog, AutomaticPreambleIsLookedUpWithoutRegardToCase)
{
    Frame()->GetPreambleChoice()->Set(wxSplit("First text,Second text", ','));
    App().prefs.Set(Pref::AutoPreambleWanted, true);
    App().prefs.Set(Pref::AutoPreambleSel, 1);
    App().prefs.Set(Pref::AutoPreambleString, "SECOND TEXT");
    {
        auto dialog = Make();
        OptionsDialogPeer p(*dialog);
        EXPECT_EQ(p.preamble->GetStringSelection(), "Second text");
    }

    App().prefs.Set(Pref::AutoPreambleString, "gone");
    std::unique_ptr<MyDialogSrOptions> dialog;
    MessageBoxSeen seen;
    wxTEST_DIALOG(dialog = Make(), ExpectMessageBox(wxOK, &seen));
    EXPECT_EQ(seen.message, "Default preamble not found");
    EXPECT_EQ(seen.caption, "Message");
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ(dialog->prefs.Get(Pref::AutoPreambleSel), -1);
    EXPECT_EQ(dialog->prefs.Get(Pref::AutoPreambleString), "");

    // Opened with the automatic preamble off, enabling it offers the preambles.
    App().prefs.Set(Pref::AutoPreambleWanted, false);
    App().prefs.Set(Pref::AutoPreambleString, "");
    auto off = Make();
    OptionsDialogPeer q(*off);
    EXPECT_FALSE(q.preamble->IsEnabled());
    Toggle(q.autoPreamble, true);
    EXPECT_TRUE(q.preamble->IsEnabled());
    EXPECT_EQ(q.preamble->GetStringSelection(), "First text");
}

} // namespace

TEST_F(OptionsDialog, TrustedRelaysAreNetworksOneALine)
{
    App().prefs.Set(Pref::TrustedRelays, "192.0.2.0/24 2001:db8::/32");
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);
    EXPECT_EQ(p.trustedRelays->GetValue(), "192.0.2.0/24\n2001:db8::/32");
    EXPECT_TRUE(p.autoRecdFrom->IsEnabled());

    p.trustedRelays->SetValue("192.0.2.0/24\nmx.provider.example\n");
    MessageBoxSeen seen;
    bool accepted = true;
    wxTEST_DIALOG(accepted = dialog->TransferDataFromWindow(), ExpectMessageBox(wxOK, &seen));
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(seen.message.StartsWith("\"mx.provider.example\" in the trusted relays is not a network.\n"))
        << seen.message;
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(dialog->prefs.Get(Pref::TrustedRelays), "192.0.2.0/24 2001:db8::/32");

    p.trustedRelays->SetValue("198.51.100.7/24\n\n 2001:DB8::1 \n");
    Toggle(p.autoRecdFrom, true);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ(dialog->prefs.Get(Pref::TrustedRelays), "198.51.100.0/24 2001:db8::1/128");
    EXPECT_TRUE(dialog->prefs.Get(Pref::AutoRecdFrom));
}

TEST_F(OptionsDialog, TheAbuseZoneIsOffUntilNamedAndMustBeADnsName)
{
    auto dialog = Make();
    OptionsDialogPeer p(*dialog);
    EXPECT_EQ(p.abuseZone->GetValue(), "");
    EXPECT_TRUE(p.defangUrls->GetValue());
    EXPECT_EQ(p.sitesPerMessage->GetValue(), 20);
    EXPECT_EQ(p.lookupsPerServer->GetValue(), 10);

    p.abuseZone->SetValue("abuse zone.example");
    MessageBoxSeen seen;
    bool accepted = true;
    wxTEST_DIALOG(accepted = dialog->TransferDataFromWindow(), ExpectMessageBox(wxOK, &seen));
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(seen.message.StartsWith("\"abuse zone.example\" is not a DNS zone's name.\n")) << seen.message;
    EXPECT_EQ(dialog->prefs.Get(Pref::AbuseZone), "");

    p.abuseZone->SetValue(" abuse-contacts.example ");
    p.defangUrls->SetValue(false);
    p.sitesPerMessage->SetValue(5);
    p.lookupsPerServer->SetValue(2);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ(dialog->prefs.Get(Pref::AbuseZone), "abuse-contacts.example");
    EXPECT_FALSE(dialog->prefs.Get(Pref::DefangSiteUrls));
    EXPECT_EQ(dialog->prefs.Get(Pref::SitesPerMessage), 5);
    EXPECT_EQ(dialog->prefs.Get(Pref::LookupsPerServer), 2);
}
