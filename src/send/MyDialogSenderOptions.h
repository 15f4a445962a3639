// Creates or edits one sender configuration in the settings store.
#pragma once

#include "core/config/Preferences.h"
#include "core/send/SmtpSecurity.h"
#include "gui/MyBaseSenderDialog.h"

class PasswordStore;

class MyDialogSenderOptions : public MyBaseSenderDialog
{
public:
    // Opens the stored configuration of this name; an empty name starts a
    // new one. A password typed in goes to passwords (the keyring).
    MyDialogSenderOptions(wxWindow* parent, const wxString& wsSenderToEdit, PasswordStore& passwords);
    ~MyDialogSenderOptions() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The name the configuration was stored under (after OK).
    wxString GetSenderName() const { return m_textName->GetValue(); }

protected:
    // The port follows the security choice unless the user typed another.
    void OnSecurityChoice(wxCommandEvent& event) override;

private:
    SmtpSecurity ChosenSecurity() const { return static_cast<SmtpSecurity>(m_choiceSecurity->GetSelection()); }
    void ChooseSecurity(SmtpSecurity security) { m_choiceSecurity->SetSelection(static_cast<int>(security)); }
    bool ReportNmbrWanted() const { return m_prefs.Bool(IE_INCLUDE_REPORT_NMBR); }

    wxString m_wsOriginalName;  // the configuration opened for editing; empty for a new one
    PasswordStore& m_passwords;
    IniPrefs m_prefs;           // this dialog's copy of the preference table
};
