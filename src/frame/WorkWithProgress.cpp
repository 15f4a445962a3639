#include "frame/WorkWithProgress.h"

#include "core/work/BackgroundJob.h"

#include <wx/progdlg.h>
#include <wx/window.h>

bool RunWithProgress(wxWindow* parent, const wxString& wsTitle, const wxString& wsMessage,
                     const std::function<void(const StopSignal&)>& work)
{
    BackgroundJob job(*parent);
    bool bCancelled = false;
    job.Start<bool>(
        [&work](BackgroundJob::Worker& worker) {
            work(worker.Stop());
            return true;
        },
        {});
    {
        wxProgressDialog progress(wsTitle, wsMessage, 100, parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
        while (!job.WaitForWork(50))
        {
            if (!bCancelled && !progress.Pulse())
            {
                bCancelled = true;
                job.Stop();
            }
        }
    }
    return !bCancelled;
}
