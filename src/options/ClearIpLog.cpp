// "Clear IP Log file": empties the IP log after the same question as the report log.
#include "frame/MyFrame.h"

#include "core/config/Preferences.h"
#include "core/send/ReportLog.h"

#include <wx/msgdlg.h>

void MyFrame::OnClearIpLog(wxCommandEvent& WXUNUSED(event))
{
    const wxString wsPath = LogFilePath(m_prefs.Get(Pref::IpLogName));
    if (wsPath.empty())
        return;
    if (wxMessageBox(wxString::Format(_("Are you sure you want' to clear the\nlog file %s"), wsPath), _("Confirm"),
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES)
        EmptyLogFile(wsPath);
}
