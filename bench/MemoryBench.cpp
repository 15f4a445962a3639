#include "MemoryBench.h"

#include "BenchSupport.h"
#include "frame/FrameButtons.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"

#include <wx/clipbrd.h>
#include <wx/filename.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Writes the message as UTF-8 from a child process, so that none of the
// copies made on the way stays in this process's memory.
std::string WriteMessageFile(size_t bytes)
{
    const std::string path = wxFileName::CreateTempFileName("norvex-bench-message").ToStdString();
    const pid_t child = fork();
    if (child == 0)
    {
        const wxString text = MessageOfSize(SpamMessages(), bytes);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        std::ofstream(path, std::ios::binary).write(utf8.data(), static_cast<std::streamsize>(utf8.length()));
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return path;
}

// xclip holds the file's text on the clipboard until it is ended.
pid_t OfferOnClipboard(const std::string& path)
{
    const char* argv[] = {"xclip", "-quiet", "-selection", "clipboard", "-i", path.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xclip", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return 0;
    for (int i = 0; i < 100; ++i)
    {
        usleep(50000);
        wxClipboardLocker locker;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
            return pid;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}

void ClickAndSettle(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    // The idle scroll and the repaints run before memory is read.
    for (int i = 0; i < 20; ++i)
    {
        Pump();
        usleep(50000);
    }
}
} // namespace

void RunMemoryBench(MyFrame* frame)
{
    const std::string path = WriteMessageFile(5 * 1024 * 1024);
    const pid_t xclip = OfferOnClipboard(path);
    if (!xclip)
    {
        std::fprintf(stderr, "the memory figures need xclip (Debian package xclip)\n");
        wxRemoveFile(path);
        return;
    }
    Pump();
    Print("rss_before_paste_mb", ResidentMb(), "MB");
    ClickAndSettle(frame->FindWindow(ID_PASTE_MSG));
    Print("pasted_mb", frame->GetMessageField()->GetLength() / (1024.0 * 1024.0), "MB");
    Print("rss_after_5m_mb", ResidentMb(), "MB");
    ClickAndSettle(norvex_test::ButtonWithTip(frame, "Clear the 'Message' field"));
    Print("rss_after_clear_mb", ResidentMb(), "MB");

    kill(xclip, SIGTERM);
    waitpid(xclip, nullptr, 0);
    wxRemoveFile(path);
}
