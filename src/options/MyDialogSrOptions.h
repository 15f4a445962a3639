// The options dialog: edits a private copy of the preference table, the
// abuse strings, the log files and the highlight colours.
#pragma once

#include "core/config/Preferences.h"
#include "gui/MyBaseDialogSrOptions.h"

#include <wx/colourdata.h>

#include <vector>

class OptionsHost;

class MyDialogSrOptions : public MyBaseDialogSrOptions
{
public:
    // `host` runs the commands that belong to the window that opened the dialog.
    MyDialogSrOptions(wxWindow* parent, OptionsHost& host);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxColourData colourData;
    wxString wsDataDir;
    Preferences prefs;
    wxArrayString asPreambles;
    // In: the strings highlighted in WHOIS answers; out: the user's list.
    wxArrayString asAbuseStrings;

protected:
    void OnMoveUp(wxCommandEvent& event) override;
    void OnMoveDown(wxCommandEvent& event) override;
    void OnAddAbuse(wxCommandEvent& event) override;
    void OnEditAbuse(wxCommandEvent& event) override;
    void OnDeleteAbuse(wxCommandEvent& event) override;
    void OnCheckNow(wxCommandEvent& event) override;
    void OnIanaFile(wxCommandEvent& event) override;
    void OnLogCheckBox(wxCommandEvent& event) override;
    void OnLogFile(wxCommandEvent& event) override;
    void OnClearLogFile(wxCommandEvent& event) override;
    void OnIpLogCheckBox(wxCommandEvent& event) override;
    void OnCsvCheckBox(wxCommandEvent& event) override;
    void OnIpLogFile(wxCommandEvent& event) override;
    void OnUrlColor(wxCommandEvent& event) override;
    void OnEmailColor(wxCommandEvent& event) override;
    void OnRecvdColor(wxCommandEvent& event) override;
    void OnUnknownColor(wxCommandEvent& event) override;
    void OnIpAddressColor(wxCommandEvent& event) override;
    void OnPrivateIpColor(wxCommandEvent& event) override;
    void OnAbuseColor(wxCommandEvent& event) override;
    void OnWhoisEmailColor(wxCommandEvent& event) override;
    void OnPostmasterColor(wxCommandEvent& event) override;
    void OnHostmasterColor(wxCommandEvent& event) override;
    void OnWhoisUrlColor(wxCommandEvent& event) override;
    void OnReferralColor(wxCommandEvent& event) override;

    void OnAutoPreambleCheckBox(wxCommandEvent& event);

private:
    // A check box of the dialog and the preference it shows.
    struct CheckPref
    {
        wxCheckBox* pCheck;
        Setting<bool> pref;
    };
    std::vector<CheckPref> OptionChecks() const;

    struct ColourSlot
    {
        wxButton* pButton;
        Setting<wxString> pref;
        wxString wsTitle;
    };
    std::vector<ColourSlot> ColourSlots() const;
    void PickColour(int iSlot);
    void ShowColour(wxButton* button, Setting<wxString> pref);

    // Asks for a log file name; true when `wsName` and `field` got one.
    bool PickLogFile(wxString& wsName, wxTextCtrl* field, const wxString& wsTitle);
    void PickRegistryFile();
    void ShowLogSizes();

    // What the report log box and the IP log box each work on.
    struct LogBox
    {
        Setting<bool> wantedPref;
        Setting<wxString> namePref;
        int iMenuId;  // the main window's "Clear ..." item of this log
        wxString wsDefaultName;
        wxString wsPickerTitle;
        wxTextCtrl* pNameField;
        wxStaticText* pPathText;
        std::vector<wxWindow*> controls;  // enabled while the log is wanted
    };
    LogBox ReportLogBox() const;
    LogBox IpLogBox() const;
    void EnableLogBox(const LogBox& box, bool bEnable);
    void SwitchLog(const LogBox& box, bool bOn);
    void PickLogFileFor(const LogBox& box);
    void FillPreambles();
    void RefillAbuseList(const wxArrayString& items, int iSelect);
    // Opens the one-line editor; true with its first line when the user pressed OK.
    bool EditAbuseString(bool bEdit, wxString& wsText);

    friend struct OptionsDialogPeer;  // the tests drive the controls
    wxDECLARE_EVENT_TABLE();
    OptionsHost& m_host;
};
