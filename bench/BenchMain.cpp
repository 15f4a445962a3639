// Measures the message workspace on the real main window under a display:
// pasting and highlighting messages of several sizes, munging, WhoIs and
// sending; with the argument "memory" only the memory around a 5 MB paste,
// in a process of its own. Prints one line per figure: "name value unit".
#include "app/Norvex.h"
#include "BenchSupport.h"
#include "CliBench.h"
#include "CacheBench.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"
#include "IntakeBench.h"
#include "QueueWindowBench.h"
#include "MegabyteLines.h"
#include "MemoryBench.h"
#include "RdapBench.h"
#include "SendBench.h"
#include "SitesBench.h"
#include "WhoIsBench.h"

#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(MyApp);

namespace
{
// Any box the program shows is answered with OK and reported on stderr.
class AnswerOkHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        std::fprintf(stderr, "dialog answered: %s\n", static_cast<const char*>(dialog->GetTitle().utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

std::string MakeTempDir()
{
    char path[] = "/tmp/norvex-bench-XXXXXX";
    return mkdtemp(path) ? path : "/tmp";
}

// Median of several pastes: from the click on "Paste" until the handler has
// applied its last style and the field has painted once.
double PasteMs(MyFrame* frame, const wxString& text, int runs)
{
    wxWindow* paste = frame->FindWindow(ID_PASTE_MSG);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        PutOnClipboard(text);
        Pump();
        const Clock::time_point start = Clock::now();
        wxCommandEvent click(wxEVT_BUTTON, paste->GetId());
        click.SetEventObject(paste);
        paste->GetEventHandler()->ProcessEvent(click);
        frame->GetMessageField()->Update();
        times.push_back(MillisecondsSince(start));
        Pump();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Only fetching the text from the clipboard, which every paste includes.
double ClipboardReadMs(const wxString& text)
{
    PutOnClipboard(text);
    Pump();
    const Clock::time_point start = Clock::now();
    wxClipboardLocker locker;
    wxTextDataObject data;
    wxTheClipboard->GetData(data);
    return MillisecondsSince(start);
}

// The speed figures, one after the other in the same window.
void RunSpeedBench(MyFrame* frame)
{
    const std::vector<wxString> spam = SpamMessages();
    const wxString m50k = MessageOfSize(spam, 50 * 1024);
    const wxString m1m = MessageOfSize(spam, 1024 * 1024);
    const wxString m5m = MessageOfSize(spam, 5 * 1024 * 1024);

    Print("highlight_50k_ms", PasteMs(frame, m50k, 7), "ms");
    Print("highlight_1m_ms", PasteMs(frame, m1m, 3), "ms");
    Print("highlight_5m_ms", PasteMs(frame, m5m, 3), "ms");
    double slowestLine = 0;
    for (const MegabyteLine& line : MegabyteLines())
    {
        const double ms = PasteMs(frame, wxString::FromUTF8(line.text), 3);
        Print(("highlight_1m_line_" + std::string(line.pass) + "_ms").c_str(), ms, "ms");
        slowestLine = std::max(slowestLine, ms);
    }
    Print("highlight_1m_line_ms", slowestLine, "ms");
    Print("clipboard_read_5m_ms", ClipboardReadMs(m5m), "ms");

    PasteMs(frame, m1m, 1);
    const Clock::time_point start = Clock::now();
    frame->Munge();
    frame->GetMessageField()->Update();
    Print("munge_1m_ms", MillisecondsSince(start), "ms");

    RunWhoIsBench(frame);
    RunRdapBench(frame);
    RunSitesBench();
    RunSendBench(frame);
    RunIntakeBench();
    RunHistoryBench();
    RunQueueWindowBench(frame);
}
} // namespace

int main(int argc, char** argv)
{
    // "memory", "send", "cache", "sites", "intake", "history", "intake-memory", "queue" or "cli" runs only that part.
    const std::string part = argc > 1 ? argv[1] : "";
    // The mailbox and history figures need no window; the memory one is taken
    // before the toolkit holds any.
    if (part == "cli")
    {
        RunCliBench();
        return 0;
    }
    if (part == "intake" || part == "history" || part == "intake-memory")
    {
        part == "intake" ? RunIntakeBench() : part == "history" ? RunHistoryBench() : RunIntakeMemoryBench();
        return 0;
    }
    if (part == "sites")
    {
        RunSitesBench();
        return 0;
    }
    const std::string home = MakeTempDir();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    const std::string route = home + "/route";
    std::ofstream(route) << "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                            "eth0\t00000000\t0100A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";

    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->SetAppName("Norvex");
    delete wxLog::SetActiveTarget(new wxLogStderr);
    AnswerOkHook answerOk;
    answerOk.Register();

    MyApp& app = wxGetApp();
    app.wsRouteTablePath = route;
    app.bOfferMissingRegistry = false;
    // The program's data directory ($XDG_CONFIG_HOME/Norvex) gets the file before the main window is made.
    if (part == "cache")
        PrepareCacheBench(wxString::FromUTF8(home + "/.config/Norvex"));
    const Clock::time_point start = Clock::now();
    if (!app.OnInit())
        return 3;
    Pump();
    MyFrame* frame = app.pFrame;

    if (part == "memory")
        RunMemoryBench(frame);
    else if (part == "send")
        RunSendBench(frame);
    else if (part == "cache")
        RunCacheBench(frame, MillisecondsSince(start));
    else if (part == "queue")
        RunQueueWindowBench(frame);
    else
        RunSpeedBench(frame);

    frame->Destroy();
    Pump();
    app.OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
