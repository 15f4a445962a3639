///////////////////////////////////////////////////////////////////////////
// Options dialog layout. This class only builds the controls and connects
// their events to virtual handlers; behaviour lives in MyDialogSrOptions.
///////////////////////////////////////////////////////////////////////////
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

enum
{
    ID_OPTIONS_DIALOG = 1019,
    ID_AUTO_PREAMBLE_ENABLE = 1020,
    ID_CHECK_IANA_NOW = 1021,
    ID_RECVD_COLOR = 1022
};

class MyBaseDialogSrOptions : public wxDialog
{
public:
    MyBaseDialogSrOptions(wxWindow* parent, wxWindowID id = ID_OPTIONS_DIALOG, const wxString& title = _("Options"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);
    ~MyBaseDialogSrOptions() override;

protected:
    wxStaticText* m_staticVersion = nullptr;
    wxNotebook* m_notebook = nullptr;

    // Page "Vardel"
    wxPanel* m_panelVardel = nullptr;
    wxCheckBox* m_checkAutoMunge = nullptr;
    wxCheckBox* m_checkIncludeReportNmbr = nullptr;
    wxCheckBox* m_checkSmtpMessages = nullptr;
    wxCheckBox* m_checkOverwriteConfirm = nullptr;
    wxCheckBox* m_checkAutoRecdFrom = nullptr;
    wxTextCtrl* m_textTrustedRelays = nullptr;
    wxCheckBox* m_checkAutoWhoisAbuse = nullptr;
    wxCheckBox* m_checkMultipleRecipients = nullptr;
    wxCheckBox* m_checkDebugLog = nullptr;
    wxCheckBox* m_checkNewVersion = nullptr;
    wxCheckBox* m_checkUnknownIpSound = nullptr;
    wxCheckBox* m_checkInsertDivider = nullptr;
    wxTextCtrl* m_textDivider = nullptr;
    wxSpinCtrl* m_spinSizeCap = nullptr;
    wxSpinCtrl* m_spinRepeatDays = nullptr;
    wxCheckBox* m_checkAutoPreamble = nullptr;
    wxChoice* m_choicePreamble = nullptr;
    wxListBox* m_listAbuse = nullptr;
    wxButton* m_buttonMoveUp = nullptr;
    wxButton* m_buttonMoveDown = nullptr;
    wxButton* m_buttonAddAbuse = nullptr;
    wxButton* m_buttonEditAbuse = nullptr;
    wxButton* m_buttonDeleteAbuse = nullptr;
    wxCheckBox* m_checkIanaDefault = nullptr;
    wxCheckBox* m_checkIanaStartup = nullptr;
    wxButton* m_buttonCheckNow = nullptr;
    wxChoice* m_choiceLookup = nullptr;
    wxTextCtrl* m_textIanaUrl = nullptr;
    wxTextCtrl* m_textIanaFile = nullptr;
    wxButton* m_buttonIanaFile = nullptr;
    wxStaticText* m_staticIanaPath = nullptr;

    // Page "Log"
    wxPanel* m_panelLog = nullptr;
    wxCheckBox* m_checkLog = nullptr;
    wxTextCtrl* m_textLogName = nullptr;
    wxButton* m_buttonLogFile = nullptr;
    wxButton* m_buttonClearLog = nullptr;
    wxStaticText* m_staticLogSize = nullptr;
    wxStaticText* m_staticLogPath = nullptr;
    wxCheckBox* m_checkIpLog = nullptr;
    wxCheckBox* m_checkCsv = nullptr;
    wxTextCtrl* m_textIpLogName = nullptr;
    wxButton* m_buttonIpLogFile = nullptr;
    wxButton* m_buttonClearIpLog = nullptr;
    wxStaticText* m_staticIpLogSize = nullptr;
    wxStaticText* m_staticIpLogPath = nullptr;

    // Page "Colors"
    wxPanel* m_panelColors = nullptr;
    wxRadioButton* m_radioForeground = nullptr;
    wxRadioButton* m_radioBackground = nullptr;
    wxButton* m_buttonUrlColor = nullptr;
    wxButton* m_buttonEmailColor = nullptr;
    wxButton* m_buttonRecvdColor = nullptr;
    wxButton* m_buttonUnknownColor = nullptr;
    wxButton* m_buttonIpAddressColor = nullptr;
    wxButton* m_buttonPrivateIpColor = nullptr;
    wxButton* m_buttonAbuseColor = nullptr;
    wxButton* m_buttonWhoisEmailColor = nullptr;
    wxButton* m_buttonPostmasterColor = nullptr;
    wxButton* m_buttonHostmasterColor = nullptr;
    wxButton* m_buttonWhoisUrlColor = nullptr;
    wxButton* m_buttonReferralColor = nullptr;

    // Page "Parties"
    wxPanel* m_panelParties = nullptr;
    wxTextCtrl* m_textAbuseZone = nullptr;
    wxCheckBox* m_checkDefangUrls = nullptr;
    wxSpinCtrl* m_spinSitesPerMessage = nullptr;
    wxSpinCtrl* m_spinLookupsPerServer = nullptr;

    wxStdDialogButtonSizer* m_sdbSizer = nullptr;

    // Handlers, in the order of the design; each lets the event pass on.
    virtual void OnMoveUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMoveDown(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAddAbuse(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditAbuse(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeleteAbuse(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCheckNow(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIanaFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLogCheckBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLogFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearLogFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIpLogCheckBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCsvCheckBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIpLogFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUrlColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEmailColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRecvdColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUnknownColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIpAddressColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrivateIpColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbuseColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWhoisEmailColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPostmasterColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnHostmasterColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWhoisUrlColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnReferralColor(wxCommandEvent& event) { event.Skip(); }

private:
    void BuildVardelPage();
    void BuildLogPage();
    void BuildColorsPage();
    void BuildPartiesPage();
};
