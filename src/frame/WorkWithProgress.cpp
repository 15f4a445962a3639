#include "frame/WorkWithProgress.h"

#include "core/net/StopSignal.h"

#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <atomic>
#include <thread>

bool RunWithProgress(wxWindow* parent, const wxString& wsTitle, const wxString& wsMessage,
                     const std::function<void(const StopSignal&)>& work)
{
    StopSignal stop;
    std::atomic<bool> bDone{false};
    std::thread worker([&] {
        work(stop);
        bDone = true;
    });
    {
        wxProgressDialog progress(wsTitle, wsMessage, 100, parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
        while (!bDone)
        {
            if (!stop.Raised() && !progress.Pulse())
                stop.Raise();
            // The box yields to input only; what the work hands the window
            // thread (CallAfter) runs here.
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(50);
        }
    }
    worker.join();
    return !stop.Raised();
}
