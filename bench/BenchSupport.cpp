#include "BenchSupport.h"

#include "core/net/HttpFetch.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"
#include "support/Fixtures.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/ffile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

std::vector<wxString> SpamMessages()
{
    std::vector<wxString> messages;
    wxArrayString files;
    const std::string folder = norvex_test::RecordedOrOwnFolder("spam");
    wxDir::GetAllFiles(folder, &files, "*.eml", wxDIR_FILES);
    files.Sort();
    for (const wxString& file : files)
    {
        wxFFile in(file, "rb");
        wxString bytes;
        in.ReadAll(&bytes, wxConvISO8859_1);
        const wxCharBuffer raw = bytes.To8BitData();
        wxString text = wxString::FromUTF8(raw.data(), raw.length());
        if (!bytes.empty())
            messages.push_back(text.empty() ? bytes : text);
    }
    // Repeating nothing up to a size would never end.
    if (messages.empty())
    {
        std::fprintf(stderr, "no spam messages in %s\n", folder.c_str());
        std::exit(4);
    }
    std::fprintf(stderr, "spam messages from %s\n", folder.c_str());
    return messages;
}

wxString MessageOfSize(const std::vector<wxString>& spam, size_t bytes)
{
    wxString text;
    size_t size = 0;
    for (size_t i = 0; size < bytes; i = (i + 1) % spam.size())
    {
        text += spam[i];
        size += spam[i].utf8_str().length();
    }
    return text;
}

void PutOnClipboard(const wxString& text)
{
    wxClipboardLocker locker;
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

void PressWhoIsIp(MyFrame* frame, const wxString& wsAddress)
{
    MessageCtrl* message = frame->GetMessageField();
    const wxString wsLine = "Received: from relay ([" + wsAddress + "])";
    message->ReplaceAllText(wsLine);
    message->SetSelection(wsLine.find('[') + 1, wsLine.find(']'));
    wxWindow* whoisIp = frame->FindWindow(ID_WHOIS_IP);
    wxCommandEvent click(wxEVT_BUTTON, whoisIp->GetId());
    click.SetEventObject(whoisIp);
    whoisIp->GetEventHandler()->ProcessEvent(click);
}

void Pump()
{
    for (int i = 0; i < 3; ++i)
    {
        wxYield();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void Print(const char* name, double value, const char* unit)
{
    std::printf("%s %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double HttpGetMs(const std::string& url)
{
    const Clock::time_point start = Clock::now();
    HttpGet(url, HttpFetchLimits(), [](const char*, size_t) { return true; });
    return MillisecondsSince(start);
}
