/*
 * Shows the settings in the options dialog and takes them back when the user confirms.
 * TransferDataToWindow fills the controls from prefs, and TransferDataFromWindow checks and stores
 * them, returning false to keep the dialog open. Not everything waits for that: the log and CSV
 * check boxes, the colours and the registry check write to prefs at once. Tables made by
 * ColourSlots, OptionChecks and the two LogBox functions tie controls to their settings, so one
 * piece of code serves many controls. Work outside the dialog, such as clearing a log or switching
 * a menu item, goes through m_host.
 */
#include "options/MyDialogSrOptions.h"

#include "app/Norvex.h"
#include "core/config/DataDir.h"
#include "core/config/NamedLists.h"
#include "core/send/ReportLog.h"
#include "core/text/IpNetworks.h"
#include "core/whois/WhoIsWire.h"
#include "gui/ChosenFile.h"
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

// Text without a line break comes back whole. EditAbuseString uses this so that an entry stays one
// row of the list.
wxString FirstLine(const wxString& wsText)
{
    return wsText.BeforeFirst('\n');
}
} // namespace

MyDialogSrOptions::MyDialogSrOptions(wxWindow* parent, OptionsHost& host)
    : MyBaseDialogSrOptions(parent), m_host(host)
{
    // Set before any control is filled, since the path labels and the file pickers rely on it.
    wsDataDir = DataDir();
}

std::vector<MyDialogSrOptions::ColourSlot> MyDialogSrOptions::ColourSlots() const
{
    // The position of an entry is the number its click handler passes to PickColour: OnAbuseColor
    // passes 6, which is the entry of Pref::AbuseColour. Inserting or moving an entry means
    // renumbering the handlers at the end.
    return {
        {m_buttonUrlColor, Pref::UrlColour, _("Choose the \"URL\" color")},
        {m_buttonEmailColor, Pref::EmailColour, _("Choose the \"E-Mail Address\" color")},
        {m_buttonRecvdColor, Pref::ReceivedColour, _("Choose the \"Received from:\" color")},
        {m_buttonUnknownColor, Pref::UnknownColour, _("Choose the \"Unknown\" color")},
        {m_buttonIpAddressColor, Pref::IpAddressColour, _("Choose the \"Ip Address\" color")},
        {m_buttonPrivateIpColor, Pref::PrivateIpColour, _("Choose the \"Private Ip Address\" color")},
        {m_buttonAbuseColor, Pref::AbuseColour, _("Choose the \"Abuse\" color")},
        {m_buttonWhoisEmailColor, Pref::WhoIsEmailColour, _("Choose the \"E-Mail Address\" color")},
        {m_buttonPostmasterColor, Pref::PostmasterColour, _("Choose the \"Postmaster\" color")},
        {m_buttonHostmasterColor, Pref::HostmasterColour, _("Choose the \"Hostmaster\" color")},
        {m_buttonWhoisUrlColor, Pref::WhoIsServerColour, _("Choose the \"WhoIS URL\" color")},
        {m_buttonReferralColor, Pref::WhoIsReferralColour, _("Choose the \"Referral URL\" color")},
    };
}

// --- showing and taking the values

std::vector<MyDialogSrOptions::CheckPref> MyDialogSrOptions::OptionChecks() const
{
    // Read in both directions: a pair added here is shown by TransferDataToWindow and stored by
    // TransferDataFromWindow without further code.
    return {
        {m_checkAutoMunge, Pref::AutoMungeOnSend},       {m_checkIncludeReportNmbr, Pref::IncludeReportNmbr},
        {m_checkSmtpMessages, Pref::DisplaySmtpMessages}, {m_checkOverwriteConfirm, Pref::OverwriteConfirm},
        {m_checkAutoRecdFrom, Pref::AutoRecdFrom},        {m_checkAutoWhoisAbuse, Pref::AutoWhoIsAbuse},
        {m_checkMultipleRecipients, Pref::MultipleRecipients}, {m_checkDebugLog, Pref::DebugLog},
        {m_checkNewVersion, Pref::NewVersionCheck},       {m_checkUnknownIpSound, Pref::UnknownIpSound},
        {m_checkAutoPreamble, Pref::AutoPreambleWanted},  {m_checkIanaDefault, Pref::IanaDefault},
        {m_checkIanaStartup, Pref::IanaStartupCheck},     {m_checkInsertDivider, Pref::AddMsgHeaderDivider},
    };
}

bool MyDialogSrOptions::TransferDataToWindow()
{
    // The radio buttons come first because ShowColour reads m_radioForeground to decide which side
    // of a button to colour.
    m_radioForeground->SetValue(prefs.Get(Pref::ColouringForeground));
    m_radioBackground->SetValue(!prefs.Get(Pref::ColouringForeground));
    for (const ColourSlot& slot : ColourSlots())
        ShowColour(slot.pButton, slot.pref);

    // The label's own text serves as the format for the three version numbers and is then replaced
    // by the result.
    m_staticVersion->SetLabel(
        wxString::Format(m_staticVersion->GetLabel(), g_iVersionMajor, g_iVersionMinor, g_iVersionBuild));

    m_checkLog->SetValue(prefs.Get(Pref::LogWanted));
    // ChangeValue, unlike SetValue, sends no text event, so filling a field does not look like
    // typing.
    m_textLogName->ChangeValue(prefs.Get(Pref::LogName));
    m_staticLogPath->SetLabel(wsDataDir);
    EnableLogBox(ReportLogBox(), prefs.Get(Pref::LogWanted));

    m_checkIpLog->SetValue(prefs.Get(Pref::IpLogWanted));
    m_checkCsv->SetValue(prefs.Get(Pref::IpLogCsv));
    m_textIpLogName->ChangeValue(prefs.Get(Pref::IpLogName));
    m_staticIpLogPath->SetLabel(wsDataDir);
    EnableLogBox(IpLogBox(), prefs.Get(Pref::IpLogWanted));

    m_textIanaUrl->ChangeValue(prefs.Get(Pref::IanaUrl));
    // The enum's number is used as the list position. On the way back position 1 is read as
    // WhoIsOnly and anything else as RdapFirst, so the order of the choices must agree with both.
    m_choiceLookup->SetSelection(static_cast<int>(prefs.Get(Pref::Lookup)));
    m_textIanaFile->ChangeValue(prefs.Get(Pref::IanaDataFile));
    m_staticIanaPath->SetLabel(wsDataDir);

    for (const CheckPref& c : OptionChecks())
        c.pCheck->SetValue(prefs.Get(c.pref));
    // Stored separated by blanks, shown one a line.
    wxString wsTrusted = prefs.Get(Pref::TrustedRelays);
    wsTrusted.Replace(" ", "\n");
    m_textTrustedRelays->ChangeValue(wsTrusted);
    m_textDivider->Clear();
    m_textDivider->ChangeValue(prefs.Get(Pref::DividerText));
    m_textAbuseZone->ChangeValue(prefs.Get(Pref::AbuseZone));
    m_checkDefangUrls->SetValue(prefs.Get(Pref::DefangSiteUrls));
    m_spinSitesPerMessage->SetValue(prefs.Get(Pref::SitesPerMessage));
    m_spinLookupsPerServer->SetValue(prefs.Get(Pref::LookupsPerServer));
    // A negative stored value is shown as 0, and 0 is then what gets stored on confirming.
    m_spinSizeCap->SetValue(std::max(0, prefs.Get(Pref::ReportSizeCapKb)));
    m_spinRepeatDays->SetValue(std::max(0, prefs.Get(Pref::RepeatRelayDays)));

    ShowLogSizes();

    m_listAbuse->Set(asAbuseStrings);

    // The stored page may not exist in this notebook: with five pages only 0 to 4 are accepted,
    // and otherwise the current page stays.
    const int iPage = prefs.Get(Pref::OptionsLastPage);
    if (iPage >= 0 && iPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->SetSelection(iPage);

    // Cleared first because FillPreambles appends. While the automatic preamble is off the choice
    // stays empty and disabled, and OnAutoPreambleCheckBox fills it later.
    m_choicePreamble->Clear();
    m_choicePreamble->Enable(prefs.Get(Pref::AutoPreambleWanted));
    if (prefs.Get(Pref::AutoPreambleWanted))
        FillPreambles();
    return true;
}

void MyDialogSrOptions::FillPreambles()
{
    if (asPreambles.empty())
        return;
    m_choicePreamble->Append(asPreambles);
    // With no stored text, or a stored position of -1, the first preamble is selected.
    const wxString& wsStored = prefs.Get(Pref::AutoPreambleString);
    if (wsStored.empty() || prefs.Get(Pref::AutoPreambleSel) == -1)
    {
        m_choicePreamble->SetSelection(0);
        return;
    }
    // The stored preamble is found by its text, ignoring case, and not by its position, so it is
    // still found after the list was reordered. If it is gone, the user is told and nothing is
    // selected.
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
    // A log's name is required and stored only while that log is switched on; switched off, the
    // name stored earlier stays.
    prefs.Set(Pref::LogWanted, m_checkLog->GetValue());
    if (m_checkLog->GetValue())
    {
        if (m_textLogName->GetValue().empty())
        {
            wxMessageBox(_("You moust select a name & path for the log file!"), _("Error"), wxOK | wxICON_EXCLAMATION,
                         this);
            return false;
        }
        prefs.Set(Pref::LogName, m_textLogName->GetValue());
    }
    prefs.Set(Pref::IpLogWanted, m_checkIpLog->GetValue());
    if (m_checkIpLog->GetValue())
    {
        if (m_textIpLogName->GetValue().empty())
        {
            wxMessageBox(_("You moust select a name & path for the IP log file!"), _("Error"),
                         wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
        prefs.Set(Pref::IpLogName, m_textIpLogName->GetValue());
    }
    // The parser sorts the entries into networks and refused texts. One refused entry is enough to
    // stop, and the message names the first.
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
    // Rebuilt from the parsed networks and not from the typed text, joined by single blanks, which
    // TransferDataToWindow turns into line breaks again.
    wxString wsTrusted;
    for (const IpNetwork& network : trusted.networks)
        wsTrusted << (wsTrusted.empty() ? "" : " ") << network.ToString();
    prefs.Set(Pref::TrustedRelays, wsTrusted);

    // An empty zone is accepted, as it means that no zone is asked; only other text has to pass as
    // a host name.
    const wxString wsZone = m_textAbuseZone->GetValue().Strip(wxString::both);
    if (!wsZone.empty() && !IsWhoIsHostName(wsZone))
    {
        wxMessageBox(wxString::Format(_("\"%s\" is not a DNS zone's name.\n"
                                        "Write it as letters, digits, hyphens and dots (abuse-contacts.example), "
                                        "or leave it empty so no zone is asked."),
                                      wsZone),
                     _("Error"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    prefs.Set(Pref::AbuseZone, wsZone);
    prefs.Set(Pref::DefangSiteUrls, m_checkDefangUrls->GetValue());
    prefs.Set(Pref::SitesPerMessage, m_spinSitesPerMessage->GetValue());
    prefs.Set(Pref::LookupsPerServer, m_spinLookupsPerServer->GetValue());

    for (const CheckPref& c : OptionChecks())
        prefs.Set(c.pref, c.pCheck->GetValue());
    prefs.Set(Pref::IanaUrl, m_textIanaUrl->GetValue());
    prefs.Set(Pref::Lookup,
              m_choiceLookup->GetSelection() == 1 ? LookupProtocol::WhoIsOnly : LookupProtocol::RdapFirst);
    prefs.Set(Pref::IanaDataFile, m_textIanaFile->GetValue());
    prefs.Set(Pref::DividerText, m_textDivider->GetValue());
    prefs.Set(Pref::ReportSizeCapKb, m_spinSizeCap->GetValue());
    prefs.Set(Pref::RepeatRelayDays, m_spinRepeatDays->GetValue());

    // An empty list needs the user's consent. Any answer but Yes keeps the dialog open with
    // asAbuseStrings as it was.
    const wxArrayString asItems = m_listAbuse->GetStrings();
    if (asItems.empty() &&
        wxMessageBox(_("No 'abuse' strings have been specified for highlighting.\n") + _("Are you sure you want to quit?"),
                     _("Notice"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    asAbuseStrings = asItems;

    prefs.Set(Pref::OptionsLastPage, m_notebook->GetSelection());

    // Position and text are stored together: FillPreambles searches by the text but takes the
    // position -1, meaning nothing was selected, as a sign to choose the first entry.
    if (m_checkAutoPreamble->GetValue())
    {
        prefs.Set(Pref::AutoPreambleSel, m_choicePreamble->GetSelection());
        prefs.Set(Pref::AutoPreambleString, m_choicePreamble->GetStringSelection());
    }
    prefs.Set(Pref::ColouringForeground, m_radioForeground->GetValue());
    return true;
}

// --- abuse strings

void MyDialogSrOptions::RefillAbuseList(const wxArrayString& items, int iSelect)
{
    // Set replaces all rows and loses the selection, so it is put back afterwards; a position
    // outside the list selects nothing.
    m_listAbuse->Set(items);
    if (iSelect >= 0 && iSelect < static_cast<int>(items.size()))
        m_listAbuse->SetSelection(iSelect);
}

void MyDialogSrOptions::OnMoveUp(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_listAbuse->GetSelection();
    wxArrayString items = m_listAbuse->GetStrings();
    // The first test covers both the top row and no selection, which is -1, and has to come before
    // items[i] is read. With a, b, c and c selected, i is 2 and the result is a, c, b with row 1
    // selected, so repeated clicks carry the same entry on.
    if (i <= 0 || items.size() < 2 || items[i].empty())
        return;
    std::swap(items[i - 1], items[i]);
    RefillAbuseList(items, i - 1);
}

void MyDialogSrOptions::OnMoveDown(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_listAbuse->GetSelection();
    wxArrayString items = m_listAbuse->GetStrings();
    // No selection needs its own test here, as -1 would pass the one for the last row. The size is
    // cast to int so that an empty list gives -1 and not a huge unsigned number.
    if (i == wxNOT_FOUND || i >= static_cast<int>(items.size()) - 1 || items.size() < 2 || items[i].empty())
        return;
    std::swap(items[i], items[i + 1]);
    RefillAbuseList(items, i + 1);
}

bool MyDialogSrOptions::EditAbuseString(bool bEdit, wxString& wsText)
{
    // wsText is both input and output: it fills the editor only when an entry is edited, and it
    // keeps its value when the user cancels.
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
    // The new entry goes below the selected one: with row 2 selected it becomes row 3.
    const int iAt = m_listAbuse->GetSelection() + 1;  // first when nothing is selected
    m_listAbuse->Insert(wsText, static_cast<unsigned>(iAt));
}

void MyDialogSrOptions::OnEditAbuse(wxCommandEvent& WXUNUSED(event))
{
    const int i = m_listAbuse->GetSelection();
    if (i == wxNOT_FOUND)
        return;
    // Works on a copy of the row, which is written back only when the editor was confirmed. Like
    // the other changes to this list, it reaches asAbuseStrings in TransferDataFromWindow.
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
    // The file name the host returns is stored at once, and the field is then filled from prefs so
    // that both agree.
    prefs.Set(Pref::IanaDataFile, m_host.CheckRegistryNow());
    m_textIanaFile->ChangeValue(prefs.Get(Pref::IanaDataFile));
    m_staticIanaPath->SetLabel(wsDataDir);
}

void MyDialogSrOptions::OnIanaFile(wxCommandEvent& WXUNUSED(event))
{
    PickRegistryFile();
}

void MyDialogSrOptions::PickRegistryFile()
{
    const wxString& wsCurrent = prefs.Get(Pref::IanaDataFile);
    // Only the bare name is offered, because the dialog already opens in the data directory.
    const wxString wsStartName = wsCurrent.empty() ? wxString() : wxFileName(wsCurrent).GetFullName();
    // A refused file brings the dialog up again; the loop ends with an accepted file or a cancel.
    for (;;)
    {
        wxFileDialog dialog(this, _("Select IANA data File"), wsDataDir, wsStartName, _("XML files (*.xml)|*.xml"),
                            wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
        if (dialog.ShowModal() != wxID_OK)
            return;
        const wxFileName chosen(ChosenFile(dialog));
        // The directories are compared as text, and GetPath gives no trailing separator, so
        // wsDataDir has to be written the same way.
        if (chosen.GetPath() != wsDataDir)
            wxMessageBox(_("The file MUST reside in the default data directory :\n") + wsDataDir, _("Error"),
                         wxOK | wxICON_EXCLAMATION, this);
        else if (!chosen.FileExists())
            wxMessageBox(_("You must chose an existing file!"), _("Error"), wxOK | wxICON_EXCLAMATION, this);
        else
        {
            // Only the field changes; prefs takes the name over when the options are confirmed.
            // The directory is left out since it is fixed.
            m_textIanaFile->ChangeValue(chosen.GetFullName());
            return;
        }
    }
}

// --- log files

MyDialogSrOptions::LogBox MyDialogSrOptions::ReportLogBox() const
{
    // The last list holds the controls greyed out together. The check box that switches the log is
    // not among them, or it could not be switched on again.
    return {Pref::LogWanted, Pref::LogName, ID_MENU_CLEAR_LOG, "NorvexLog.log", _("Select Log File"), m_textLogName,
            m_staticLogPath, {m_textLogName, m_buttonLogFile, m_buttonClearLog, m_staticLogSize, m_staticLogPath}};
}

MyDialogSrOptions::LogBox MyDialogSrOptions::IpLogBox() const
{
    // The CSV check box is in this list because it applies to the IP log alone.
    return {Pref::IpLogWanted, Pref::IpLogName, ID_MENU_CLEAR_IPLOG, "NorvexIpLog.log", _("Select IP Log File"),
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
    const wxFileOffset llLog = LogFileSize(prefs.Get(Pref::LogName));
    // A negative length means there is no size to show, and the label keeps its text.
    if (llLog >= 0)
        m_staticLogSize->SetLabel(wxString::Format(_("Log file size: %ld bytes"), static_cast<long>(llLog)));
    const wxFileOffset llIpLog = LogFileSize(prefs.Get(Pref::IpLogName));
    if (llIpLog >= 0)
        m_staticIpLogSize->SetLabel(wxString::Format(_("IP Log file size: %ld bytes"), static_cast<long>(llIpLog)));
}

bool MyDialogSrOptions::PickLogFile(wxString& wsName, wxTextCtrl* field, const wxString& wsTitle)
{
    // wsName gives the starting point and receives the choice. Every way of cancelling returns
    // false before wsName or the field is touched.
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
            // No opens the file dialog again, while Cancel above gives up altogether.
            if (iAnswer == wxNO)
                continue;
        }
        // A log file always lives in the data directory under the chosen name.
        wsName = chosen.GetFullName();
        field->ChangeValue(wsName);
        // A missing log file is created empty right away.
        const wxString wsPath = LogFilePath(wsName);
        if (!wxFileExists(wsPath))
            wxFile().Create(wsPath);
        return true;
    }
}

void MyDialogSrOptions::SwitchLog(const LogBox& box, bool bOn)
{
    // Switching takes effect at once, without waiting for the dialog to be confirmed.
    EnableLogBox(box, bOn);
    prefs.Set(box.wantedPref, bOn);
    wxString wsName = prefs.Get(box.namePref);
    // The picker opens only when the log is switched on and has no name yet. If it is cancelled
    // the log stays on without a name, and TransferDataFromWindow then insists on one in the
    // field.
    if (bOn && wsName.empty() && PickLogFile(wsName, box.pNameField, box.wsPickerTitle))
        prefs.Set(box.namePref, wsName);
    box.pPathText->SetLabel(wsDataDir);
    m_host.EnableLogMenuItem(box.iMenuId, bOn);
}

void MyDialogSrOptions::PickLogFileFor(const LogBox& box)
{
    // Works on a copy of the stored name, with the default standing in for an empty one. The
    // choice goes to the field, and prefs gets it when the options are confirmed.
    wxString wsName = prefs.Get(box.namePref);
    if (wsName.empty())
        wsName = box.wsDefaultName;
    PickLogFile(wsName, box.pNameField, box.wsPickerTitle);
}

void MyDialogSrOptions::OnLogCheckBox(wxCommandEvent& event)
{
    SwitchLog(ReportLogBox(), event.IsChecked());
    // Unlike the IP log's, the report log's field shows the name again.
    m_textLogName->ChangeValue(prefs.Get(Pref::LogName));
    m_textLogName->Refresh();
}

void MyDialogSrOptions::OnIpLogCheckBox(wxCommandEvent& event)
{
    SwitchLog(IpLogBox(), event.IsChecked());
}

void MyDialogSrOptions::OnCsvCheckBox(wxCommandEvent& event)
{
    // TransferDataFromWindow does not store this box, so the click has to.
    prefs.Set(Pref::IpLogCsv, event.IsChecked());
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
    // Both Clear buttons arrive here, and the argument is true for the IP log's. The sizes are
    // read again afterwards, as the file may have been emptied.
    m_host.ClearLogFile(event.GetEventObject() == m_buttonClearIpLog);
    ShowLogSizes();
}

// --- automatic preamble

void MyDialogSrOptions::OnAutoPreambleCheckBox(wxCommandEvent& event)
{
    // Switching off only disables the choice and keeps its entries, so switching on again must not
    // append them a second time.
    m_choicePreamble->Enable(event.IsChecked());
    // Opened with the automatic preamble off, the choice is still empty.
    if (event.IsChecked() && m_choicePreamble->IsEmpty())
        FillPreambles();
}

// --- colours

void MyDialogSrOptions::ShowColour(wxButton* button, Setting<wxString> pref)
{
    // Follows the radio button on the screen, not the stored setting. In foreground mode the text
    // takes the colour and wxNullColour gives the button its usual background back; in the other
    // mode the text is black on the colour.
    const wxColour colour = PrefColour(prefs.Get(pref));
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
    // The index is not checked, so callers must stay within 0 to 11.
    const ColourSlot slot = ColourSlots()[iSlot];
    colourData.SetColour(PrefColour(prefs.Get(slot.pref)));
    wxColourDialog dialog(this, &colourData);
    dialog.SetTitle(slot.wsTitle);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Kept as a member so that custom colours mixed in the dialog are there the next time it
    // opens.
    colourData = dialog.GetColourData();
    // Stored at once as text that PrefColour can read back; pure red becomes #FF0000.
    prefs.Set(slot.pref, colourData.GetColour().GetAsString(wxC2S_HTML_SYNTAX).Upper());
    ShowColour(slot.pButton, slot.pref);
}

// Each number is a position in the list returned by ColourSlots.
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
