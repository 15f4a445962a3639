#include "send/FrameSend.h"

#include "core/config/Preferences.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"
#include "core/send/ReportText.h"

#include <wx/textdlg.h>

FrameSend::FrameSend(MyFrame& frame, PasswordStore& passwords, ReportTransport& transport)
    : run(frame, *this, passwords, transport), m_frame(frame)
{
}

void FrameSend::ShowLog(const wxString& wsPane, const wxString& wsFile)
{
    m_frame.WriteLog(LOG_TO_PANE, wsPane);
    m_frame.WriteLog(LOG_TO_FILE, wsFile);
}

void FrameSend::ShowStatus(const wxString& wsText)
{
    m_frame.SetStatusText(wsText, 1);
}

bool FrameSend::AskPassword(const wxString& wsServer, const wxString& wsUser, wxString& wsPassword)
{
    wxPasswordEntryDialog dialog(&m_frame, wxString::Format(_("Password of %s at %s:"), wsUser, wsServer),
                                 _("Password"));
    if (dialog.ShowModal() != wxID_OK || dialog.GetValue().empty())
        return false;
    wsPassword = dialog.GetValue();
    return true;
}

void FrameSend::SendFinished(const SessionResult& result)
{
    m_frame.FinishSend(result);
}
