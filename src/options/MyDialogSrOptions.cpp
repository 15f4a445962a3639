#include "options/MyDialogSrOptions.h"

#include "app/Norvex.h"
#include "core/config/DataDir.h"
#include "core/config/NamedLists.h"
#include "core/send/ReportLog.h"
#include "core/text/IpNetworks.h"
#include "gui/MyFrameBase.h"
#include "options/OptionsHost.h"
#include "send/MyDialogSubjEdit.h"

#include <wx/colordlg.h>
#include <wx/config.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(MyDialogSrOptions, MyBaseDialogSrOptions)
    EVT_CHECKBOX(ID_AUTO_PREAMBLE_ENABLE, MyDialogSrOptions::OnAutoPreambleCheckBox)
wxEND_EVENT_TABLE()

namespace
{
// A colour text of the settings file; black when it does not read as one.
wxColour PrefColour(const wxString& wsText)
{
    const wxColour colour(wsText);
    return colour.IsOk() ? colour : *wxBLACK;
}

// Folder and name asked for separately: GTK's chooser knows its full path
// only once it has been on screen.
wxFileName ChosenFile(const wxFileDialog& dialog)
{
    return wxFileName(dialog.GetDirectory(), dialog.GetFilename());
}

wxString FirstLine(const wxString& wsText)
{
    return wsText.BeforeFirst('\n');
}
} // namespace

MyDialogSrOptions::MyDialogSrOptions(wxWindow* parent, OptionsHost& host)
    : MyBaseDialogSrOptions(parent), m_host(host)
{
    wsDataDir = DataDir();
}

std::vector<MyDialogSrOptions::ColourSlot> MyDialogSrOptions::ColourSlots() const
{
    return {
        {m_buttonUrlColor, IE_URL_COLOR, _("Choose the \"URL\" color")},
        {m_buttonEmailColor, IE_EMAIL_COLOR, _("Choose the \"E-Mail Address\" color")},
        {m_buttonRecvdColor, IE_RECVD_COLOR, _("Choose the \"Received from:\" color")},
        {m_buttonUnknownColor, IE_UNKNOWN_COLOR, _("Choose the \"Unknown\" color")},
        {m_buttonIpAddressColor, IE_IP_ADDRESS_COLOR, _("Choose the \"Ip Address\" color")},
        {m_buttonPrivateIpColor, IE_IP_PRIVATE_COLOR, _("Choose the \"Private Ip Address\" color")},
        {m_buttonAbuseColor, IE_ABUSE_COLOR, _("Choose the \"Abuse\" color")},
        {m_buttonWhoisEmailColor, IE_WHOIS_EMAIL_COLOR, _("Choose the \"E-Mail Address\" color")},
        {m_buttonPostmasterColor, IE_POSTMASTER_COLOR, _("Choose the \"Postmaster\" color")},
        {m_buttonHostmasterColor, IE_HOSTMASTER_COLOR, _("Choose the \"Hostmaster\" color")},
        {m_buttonWhoisUrlColor, IE_WHOIS_WHOIS_COLOR, _("Choose the \"WhoIS URL\" color")},
        {m_buttonReferralColor, IE_WHOIS_REFERRAL_COLOR, _("Choose the \"Referral URL\" color")},
    };
}

// --- showing and taking the values

std::vector<MyDialogSrOptions::CheckPref> MyDialogSrOptions::OptionChecks() const
{
    return {
        {m_checkAutoMunge, IE_AUTO_MUNGE_ON_SEND},       {m_checkIncludeReportNmbr, IE_INCLUDE_REPORT_NMBR},
        {m_checkSmtpMessages, IE_DISPLAY_SMTP_MESSAGES}, {m_checkOverwriteConfirm, IE_OVERWRITE_CONFIRM},
        {m_checkAutoRecdFrom, IE_AUTO_RECD_FROM},        {m_checkAutoWhoisAbuse, IE_AUTO_WHOIS_ABUSE},
        {m_checkMultipleRecipients, IE_MULTIPLE_RECIPIENTS}, {m_checkDebugLog, IE_DEBUG_LOG},
        {m_checkNewVersion, IE_NEW_VERSION_CHECK},       {m_checkUnknownIpSound, IE_UNKNOWN_IP_SOUND},
        {m_checkAutoPreamble, IE_AUTO_PREAMBLE_WANTED},  {m_checkIanaDefault, IE_IANA_DEFAULT},
        {m_checkIanaStartup, IE_IANA_STARTUP_CHECK},     {m_checkInsertDivider, IE_ADD_MSG_HEADER_DIVIDER},
    };
}

bool MyDialogSrOptions::TransferDataToWindow()
{
    m_radioForeground->SetValue(prefs.Bool(IE_COLORING_FOREGROUND));
    m_radioBackground->SetValue(!prefs.Bool(IE_COLORING_FOREGROUND));
    for (const ColourSlot& slot : ColourSlots())
        ShowColour(slot.pButton, slot.iPref);

    m_staticVersion->SetLabel(
        wxString::Format(m_staticVersion->GetLabel(), g_iVersionMajor, g_iVersionMinor, g_iVersionBuild));

    m_checkLog->SetValue(prefs.Bool(IE_LOG_WANTED));
    m_textLogName->ChangeValue(prefs.Text(IE_LOG_NAME));
    m_staticLogPath->SetLabel(wsDataDir);
    EnableLogBox(ReportLogBox(), prefs.Bool(IE_LOG_WANTED));

    m_checkIpLog->SetValue(prefs.Bool(IE_IPLOG_WANTED));
    m_checkCsv->SetValue(prefs.Bool(IE_IPLOG_CSV));
    m_textIpLogName->ChangeValue(prefs.Text(IE_IPLOG_NAME));
    m_staticIpLogPath->SetLabel(wsDataDir);
    EnableLogBox(IpLogBox(), prefs.Bool(IE_IPLOG_WANTED));

    m_textIanaUrl->ChangeValue(prefs.Text(IE_IANA_URL));
    m_choiceLookup->SetSelection(static_cast<int>(PrefLookupProtocol(prefs)));
    m_textIanaFile->ChangeValue(prefs.Text(IE_IANA_DATA_FILE));
    m_staticIanaPath->SetLabel(wsDataDir);

    for (const CheckPref& c : OptionChecks())
        c.pCheck->SetValue(prefs.Bool(c.iPref));
    // Stored separated by blanks, shown one a line.
    wxString wsTrusted = prefs.Text(IE_TRUSTED_RELAYS);
    wsTrusted.Replace(" ", "\n");
    m_textTrustedRelays->ChangeValue(wsTrusted);
    m_textDivider->Clear();
    m_textDivider->ChangeValue(prefs.Text(IE_DIVIDER_TEXT));
    m_spinSizeCap->SetValue(std::max(0, prefs.Long(IE_REPORT_SIZE_CAP_KB)));

    ShowLogSizes();

    m_listAbuse->Set(asAbuseStrings);

    const int iPage = prefs.Long(IE_OPTIONS_LAST_PAGE);
    if (iPage >= 0 && iPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->SetSelection(iPage);

    m_choicePreamble->Clear();
    m_choicePreamble->Enable(prefs.Bool(IE_AUTO_PREAMBLE_WANTED));
    if (prefs.Bool(IE_AUTO_PREAMBLE_WANTED))
        FillPreambles();
    return true;
}

void MyDialogSrOptions::FillPreambles()
{
    if (asPreambles.empty())
        return;
    m_choicePreamble->Append(asPreambles);
    const wxString& wsStored = prefs.Text(IE_AUTO_PREAMBLE_STRING);
    if (wsStored.empty() || prefs.Long(IE_AUTO_PREAMBLE_SEL) == -1)
    {
        m_choicePreamble->SetSelection(0);
        return;
    }
    for (unsigned i = 0; i < m_choicePreamble->GetCount(); ++i)
        if (m_choicePreamble->GetString(i).IsSameAs(wsStored, false))
        {
            m_choicePreamble->SetSelection(static_cast<int>(i));
            return;
        }
    wxMessageBox(_("Default preamble not found"), _("Message"), wxOK | wxCENTRE, this);
}

bool MyDialogSrOptions::TransferDataFromWindow()
{
    prefs.SetBool(IE_LOG_WANTED, m_checkLog->GetValue());
    if (m_checkLog->GetValue())
    {
        if (m_textLogName->GetValue().empty())
        {
            wxMessageBox(_("You moust select a name & path for the log file!"), _("Error"), wxOK | wxICON_EXCLAMATION,
                         this);
            return false;
        }
        prefs.SetText(IE_LOG_NAME, m_textLogName->GetValue());
    }
    prefs.SetBool(IE_IPLOG_WANTED, m_checkIpLog->GetValue());
    if (m_checkIpLog->GetValue())
    {
        if (m_textIpLogName->GetValue().empty())
        {
            wxMessageBox(_("You moust select a name & path for the IP log file!"), _("Error"),
                         wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
        prefs.SetText(IE_IPLOG_NAME, m_textIpLogName->GetValue());
    }
    const NetworkList trusted = ParseNetworkList(m_textTrustedRelays->GetValue().utf8_string());
    if (!trusted.refused.empty())
    {
        wxMessageBox(wxString::Format(_("\"%s\" in the trusted relays is not a network.\n"
                                        "Write one network a line: an address with its prefix length "
                                        "(192.0.2.0/24, 2001:db8::/32) or a single address (198.51.100.25)."),
                                      wxString::FromUTF8(trusted.refused.front())),
                     _("Error"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    wxString wsTrusted;
    for (const IpNetwork& network : trusted.networks)
        wsTrusted << (wsTrusted.empty() ? "" : " ") << network.ToString();
    prefs.SetText(IE_TRUSTED_RELAYS, wsTrusted);

    for (const CheckPref& c : OptionChecks())
        prefs.SetBool(c.iPref, c.pCheck->GetValue());
    prefs.SetText(IE_IANA_URL, m_textIanaUrl->GetValue());
    prefs.SetLong(IE_LOOKUP_PROTOCOL, static_cast<int>(m_choiceLookup->GetSelection() == 1 ? LookupProtocol::WhoIsOnly
                                                                                            : LookupProtocol::RdapFirst));
    prefs.SetText(IE_IANA_DATA_FILE, m_textIanaFile->GetValue());
    prefs.SetText(IE_DIVIDER_TEXT, m_textDivider->GetValue());
    prefs.SetLong(IE_REPORT_SIZE_CAP_KB, m_spinSizeCap->GetValue());

    const wxArrayString asItems = m_listAbuse->GetStrings();
    if (asItems.empty() &&
        wxMessageBox(_("No 'abuse' strings have been specified for highlighting.\n") + _("Are you sure you want to quit?"),
                     _("Notice"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    asAbuseStrings = asItems;

    prefs.SetLong(IE_OPTIONS_LAST_PAGE, m_notebook->GetSelection());

    if (m_checkAutoPreamble->GetValue())
    {
        prefs.SetLong(IE_AUTO_PREAMBLE_SEL, m_choicePreamble->GetSelection());
        prefs.SetText(IE_AUTO_PREAMBLE_STRING, m_choicePreamble->GetStringSelection());
    }
    prefs.SetBool(IE_COLORING_FOREGROUND, m_radioForeground->GetValue());
    return true;
}

// --- abuse strings

void MyDialogSrOptions::RefillAbuseList(const wxArrayString& items, int iSelect)
{
    m_listAbuse->Set(items);
    if (iSelect >= 0 && iSelect < static_cast<int>(items.size()))
        m_listAbuse->SetSelection(iSelect);
}

void MyDialogSrOptions::OnMoveUp(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_listAbuse->GetSelection();
    wxArrayString items = m_listAbuse->GetStrings();
    if (i <= 0 || items.size() < 2 || items[i].empty())
        return;
    std::swap(items[i - 1], items[i]);
    RefillAbuseList(items, i - 1);
}

void MyDialogSrOptions::OnMoveDown(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_listAbuse->GetSelection();
    wxArrayString items = m_listAbuse->GetStrings();
    if (i == wxNOT_FOUND || i >= static_cast<int>(items.size()) - 1 || items.size() < 2 || items[i].empty())
        return;
    std::swap(items[i], items[i + 1]);
    RefillAbuseList(items, i + 1);
}

bool MyDialogSrOptions::EditAbuseString(bool bEdit, wxString& wsText)
{
    MyDialogSubjEdit editor(this, bEdit, nullptr);
    editor.SetTitle(_("Abuse String"));
    editor.SetTextToolTip(_("String to be highlighted in WhoIs results."));
    if (bEdit)
        editor.SetText(wsText);
    if (editor.ShowModal() != wxID_OK)
        return false;
    wsText = FirstLine(editor.GetText());
    return true;
}

void MyDialogSrOptions::OnAddAbuse(wxCommandEvent& WXUNUSED(event))
{
    wxString wsText;
    if (!EditAbuseString(false, wsText))
        return;
    const int iAt = m_listAbuse->GetSelection() + 1;  // first when nothing is selected
    m_listAbuse->Insert(wsText, static_cast<unsigned>(iAt));
}

void MyDialogSrOptions::OnEditAbuse(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_listAbuse->GetSelection();
    if (i == wxNOT_FOUND)
        return;
    wxString wsText = m_listAbuse->GetString(static_cast<unsigned>(i));
    if (EditAbuseString(true, wsText))
        m_listAbuse->SetString(static_cast<unsigned>(i), wsText);
}

void MyDialogSrOptions::OnDeleteAbuse(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_listAbuse->GetSelection();
    if (i != wxNOT_FOUND)
        m_listAbuse->Delete(static_cast<unsigned>(i));
}

// --- registry file

void MyDialogSrOptions::OnCheckNow(wxCommandEvent& WXUNUSED(event))
{
    m_host.CheckRegistryNow();
    prefs.SetText(IE_IANA_DATA_FILE, PrefText(IE_IANA_DATA_FILE));
    m_textIanaFile->ChangeValue(prefs.Text(IE_IANA_DATA_FILE));
    m_staticIanaPath->SetLabel(wsDataDir);
}

void MyDialogSrOptions::OnIanaFile(wxCommandEvent& WXUNUSED(event))
{
    PickRegistryFile();
}

void MyDialogSrOptions::PickRegistryFile()
{
    const wxString& wsCurrent = prefs.Text(IE_IANA_DATA_FILE);
    const wxString wsStartName = wsCurrent.empty() ? wxString() : wxFileName(wsCurrent).GetFullName();
    for (;;)
    {
        wxFileDialog dialog(this, _("Select IANA data File"), wsDataDir, wsStartName, _("XML files (*.xml)|*.xml"),
                            wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
        if (dialog.ShowModal() != wxID_OK)
            return;
        const wxFileName chosen(ChosenFile(dialog));
        if (chosen.GetPath() != wsDataDir)
            wxMessageBox(_("The file MUST reside in the default data directory :\n") + wsDataDir, _("Error"),
                         wxOK | wxICON_EXCLAMATION, this);
        else if (!chosen.FileExists())
            wxMessageBox(_("You must chose an existing file!"), _("Error"), wxOK | wxICON_EXCLAMATION, this);
        else
        {
            m_textIanaFile->ChangeValue(chosen.GetFullName());
            return;
        }
    }
}

// --- log files

MyDialogSrOptions::LogBox MyDialogSrOptions::ReportLogBox() const
{
    return {IE_LOG_WANTED, IE_LOG_NAME, ID_MENU_CLEAR_LOG, "NorvexLog.log", _("Select Log File"), m_textLogName,
            m_staticLogPath, {m_textLogName, m_buttonLogFile, m_buttonClearLog, m_staticLogSize, m_staticLogPath}};
}

MyDialogSrOptions::LogBox MyDialogSrOptions::IpLogBox() const
{
    return {IE_IPLOG_WANTED, IE_IPLOG_NAME, ID_MENU_CLEAR_IPLOG, "NorvexIpLog.log", _("Select IP Log File"),
            m_textIpLogName, m_staticIpLogPath,
            {m_textIpLogName, m_buttonIpLogFile, m_buttonClearIpLog, m_staticIpLogSize, m_staticIpLogPath, m_checkCsv}};
}

void MyDialogSrOptions::EnableLogBox(const LogBox& box, bool bEnable)
{
    for (wxWindow* control : box.controls)
        control->Enable(bEnable);
}

void MyDialogSrOptions::ShowLogSizes()
{
    const wxFileOffset llLog = LogFileSize(prefs.Text(IE_LOG_NAME));
    if (llLog >= 0)
        m_staticLogSize->SetLabel(wxString::Format(_("Log file size: %ld bytes"), static_cast<long>(llLog)));
    const wxFileOffset llIpLog = LogFileSize(prefs.Text(IE_IPLOG_NAME));
    if (llIpLog >= 0)
        m_staticIpLogSize->SetLabel(wxString::Format(_("IP Log file size: %ld bytes"), static_cast<long>(llIpLog)));
}

bool MyDialogSrOptions::PickLogFile(wxString& wsName, wxTextCtrl* field, const wxString& wsTitle)
{
    const wxFileName start(wsName);
    for (;;)
    {
        wxFileDialog dialog(this, wsTitle, wsName.empty() ? wxString() : start.GetPath(),
                            wsName.empty() ? wxString() : start.GetFullName(), _("LOG files (*.log)|*.log"), wxFD_SAVE,
                            wxDefaultPosition, wxDefaultSize, "filedlg");
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const wxFileName chosen(ChosenFile(dialog));
        if (chosen.FileExists())
        {
            const int iAnswer =
                wxMessageBox(_("A file with this name already exist.\n\nOverwrite the file?"), _("File already exist!"),
                             wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION, this);
            if (iAnswer == wxCANCEL)
                return false;
            if (iAnswer == wxNO)
                continue;
        }
        // A log file always lives in the data directory under the chosen name.
        wsName = chosen.GetFullName();
        field->ChangeValue(wsName);
        const wxString wsPath = LogFilePath(wsName);
        if (!wxFileExists(wsPath))
            wxFile().Create(wsPath);
        return true;
    }
}

void MyDialogSrOptions::SwitchLog(const LogBox& box, bool bOn)
{
    EnableLogBox(box, bOn);
    prefs.SetBool(box.iWantedPref, bOn);
    wxString wsName = prefs.Text(box.iNamePref);
    if (bOn && wsName.empty() && PickLogFile(wsName, box.pNameField, box.wsPickerTitle))
        prefs.SetText(box.iNamePref, wsName);
    box.pPathText->SetLabel(wsDataDir);
    m_host.EnableLogMenuItem(box.iMenuId, bOn);
}

void MyDialogSrOptions::PickLogFileFor(const LogBox& box)
{
    wxString wsName = prefs.Text(box.iNamePref);
    if (wsName.empty())
        wsName = box.wsDefaultName;
    PickLogFile(wsName, box.pNameField, box.wsPickerTitle);
}

void MyDialogSrOptions::OnLogCheckBox(wxCommandEvent& event)
{
    SwitchLog(ReportLogBox(), event.IsChecked());
    // Unlike the IP log's, the report log's field shows the name again.
    m_textLogName->ChangeValue(prefs.Text(IE_LOG_NAME));
    m_textLogName->Refresh();
}

void MyDialogSrOptions::OnIpLogCheckBox(wxCommandEvent& event)
{
    SwitchLog(IpLogBox(), event.IsChecked());
}

void MyDialogSrOptions::OnCsvCheckBox(wxCommandEvent& event)
{
    prefs.SetBool(IE_IPLOG_CSV, event.IsChecked());
}

void MyDialogSrOptions::OnLogFile(wxCommandEvent& WXUNUSED(event))
{
    PickLogFileFor(ReportLogBox());
}

void MyDialogSrOptions::OnIpLogFile(wxCommandEvent& WXUNUSED(event))
{
    PickLogFileFor(IpLogBox());
}

void MyDialogSrOptions::OnClearLogFile(wxCommandEvent& event)
{
    m_host.ClearLogFile(event.GetEventObject() == m_buttonClearIpLog);
    ShowLogSizes();
}

// --- automatic preamble

void MyDialogSrOptions::OnAutoPreambleCheckBox(wxCommandEvent& event)
{
    m_choicePreamble->Enable(event.IsChecked());
    // Opened with the automatic preamble off, the choice is still empty.
    if (event.IsChecked() && m_choicePreamble->IsEmpty())
        FillPreambles();
}

// --- colours

void MyDialogSrOptions::ShowColour(wxButton* button, int iPref)
{
    const wxColour colour = PrefColour(prefs.Text(iPref));
    if (m_radioForeground->GetValue())
    {
        button->SetBackgroundColour(wxNullColour);
        button->SetForegroundColour(colour);
    }
    else
    {
        button->SetBackgroundColour(colour);
        button->SetForegroundColour(*wxBLACK);
    }
    button->Refresh();
}

void MyDialogSrOptions::PickColour(int iSlot)
{
    const ColourSlot slot = ColourSlots()[iSlot];
    colourData.SetColour(PrefColour(prefs.Text(slot.iPref)));
    wxColourDialog dialog(this, &colourData);
    dialog.SetTitle(slot.wsTitle);
    if (dialog.ShowModal() != wxID_OK)
        return;
    colourData = dialog.GetColourData();
    prefs.SetText(slot.iPref, colourData.GetColour().GetAsString(wxC2S_HTML_SYNTAX).Upper());
    ShowColour(slot.pButton, slot.iPref);
}

void MyDialogSrOptions::OnUrlColor(wxCommandEvent& WXUNUSED(event)) { PickColour(0); }
void MyDialogSrOptions::OnEmailColor(wxCommandEvent& WXUNUSED(event)) { PickColour(1); }
void MyDialogSrOptions::OnRecvdColor(wxCommandEvent& WXUNUSED(event)) { PickColour(2); }
void MyDialogSrOptions::OnUnknownColor(wxCommandEvent& WXUNUSED(event)) { PickColour(3); }
void MyDialogSrOptions::OnIpAddressColor(wxCommandEvent& WXUNUSED(event)) { PickColour(4); }
void MyDialogSrOptions::OnPrivateIpColor(wxCommandEvent& WXUNUSED(event)) { PickColour(5); }
void MyDialogSrOptions::OnAbuseColor(wxCommandEvent& WXUNUSED(event)) { PickColour(6); }
void MyDialogSrOptions::OnWhoisEmailColor(wxCommandEvent& WXUNUSED(event)) { PickColour(7); }
void MyDialogSrOptions::OnPostmasterColor(wxCommandEvent& WXUNUSED(event)) { PickColour(8); }
void MyDialogSrOptions::OnHostmasterColor(wxCommandEvent& WXUNUSED(event)) { PickColour(9); }
void MyDialogSrOptions::OnWhoisUrlColor(wxCommandEvent& WXUNUSED(event)) { PickColour(10); }
void MyDialogSrOptions::OnReferralColor(wxCommandEvent& WXUNUSED(event)) { PickColour(11); }
