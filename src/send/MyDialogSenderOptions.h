// Creates or edits one sender configuration in the settings store.
#pragma once

#include "core/config/Preferences.h"
#include "gui/MyBaseSenderDialog.h"

class MyDialogSenderOptions : public MyBaseSenderDialog
{
public:
    // Opens the stored configuration of this name; an empty name starts a new one.
    MyDialogSenderOptions(wxWindow* parent, const wxString& wsSenderToEdit);
    ~MyDialogSenderOptions() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The name the configuration was stored under (after OK).
    wxString GetSenderName() const { return m_textName->GetValue(); }

private:
    bool ReportNmbrWanted() const { return m_prefs.Bool(IE_INCLUDE_REPORT_NMBR); }

    wxString m_wsOriginalName;  // the configuration opened for editing; empty for a new one
    IniPrefs m_prefs;           // this dialog's copy of the preference table
};
