// Gives the options dialog tests its controls, and opens it as the main
// window does.
#pragma once

#include "options/MyDialogSrOptions.h"

#include <wx/testing.h>

#include <functional>
#include <memory>

struct OptionsDialogPeer
{
    explicit OptionsDialogPeer(MyDialogSrOptions& d)
        : dialog(d), version(d.m_staticVersion), notebook(d.m_notebook), autoMunge(d.m_checkAutoMunge),
          newVersion(d.m_checkNewVersion), insertDivider(d.m_checkInsertDivider), divider(d.m_textDivider),
          autoPreamble(d.m_checkAutoPreamble), preamble(d.m_choicePreamble), abuse(d.m_listAbuse),
          moveUp(d.m_buttonMoveUp), moveDown(d.m_buttonMoveDown), addAbuse(d.m_buttonAddAbuse),
          editAbuse(d.m_buttonEditAbuse), deleteAbuse(d.m_buttonDeleteAbuse), ianaStartup(d.m_checkIanaStartup),
          checkNow(d.m_buttonCheckNow), ianaFile(d.m_textIanaFile), ianaPick(d.m_buttonIanaFile), log(d.m_checkLog),
          logName(d.m_textLogName), logPick(d.m_buttonLogFile), clearLog(d.m_buttonClearLog),
          logSize(d.m_staticLogSize), ipLog(d.m_checkIpLog), csv(d.m_checkCsv), ipLogName(d.m_textIpLogName),
          ipLogPick(d.m_buttonIpLogFile), clearIpLog(d.m_buttonClearIpLog), ipLogSize(d.m_staticIpLogSize),
          foreground(d.m_radioForeground), background(d.m_radioBackground), urlColor(d.m_buttonUrlColor),
          referralColor(d.m_buttonReferralColor), autoRecdFrom(d.m_checkAutoRecdFrom),
          trustedRelays(d.m_textTrustedRelays),
          lookup(d.m_choiceLookup), sizeCap(d.m_spinSizeCap)
    {
    }

    MyDialogSrOptions& dialog;
    wxStaticText* version;
    wxNotebook* notebook;
    wxCheckBox* autoMunge;
    wxCheckBox* newVersion;
    wxCheckBox* insertDivider;
    wxTextCtrl* divider;
    wxCheckBox* autoPreamble;
    wxChoice* preamble;
    wxListBox* abuse;
    wxButton* moveUp;
    wxButton* moveDown;
    wxButton* addAbuse;
    wxButton* editAbuse;
    wxButton* deleteAbuse;
    wxCheckBox* ianaStartup;
    wxButton* checkNow;
    wxTextCtrl* ianaFile;
    wxButton* ianaPick;
    wxCheckBox* log;
    wxTextCtrl* logName;
    wxButton* logPick;
    wxButton* clearLog;
    wxStaticText* logSize;
    wxCheckBox* ipLog;
    wxCheckBox* csv;
    wxTextCtrl* ipLogName;
    wxButton* ipLogPick;
    wxButton* clearIpLog;
    wxStaticText* ipLogSize;
    wxRadioButton* foreground;
    wxRadioButton* background;
    wxButton* urlColor;
    wxButton* referralColor;
    wxCheckBox* autoRecdFrom;
    wxTextCtrl* trustedRelays;
    wxChoice* lookup;
    wxSpinCtrl* sizeCap;
};

// Sets a check box as the user would, with its event.
void Toggle(wxCheckBox* check, bool bValue);

// Plays the part of the options dialog's modal run inside MyFrame::OnOptions:
// shows the values, lets `drive` act on the controls, and ends with OK
// (when the dialog takes the values) or Cancel.
class RunOptionsDialog : public wxExpectModalBase<MyDialogSrOptions, RunOptionsDialog>
{
public:
    using Driver = std::function<int(OptionsDialogPeer&)>;
    explicit RunOptionsDialog(Driver drive) : m_drive(std::move(drive)) {}

protected:
    int OnInvoked(MyDialogSrOptions* dialog) const override;

private:
    Driver m_drive;
};
