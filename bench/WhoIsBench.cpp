#include "WhoIsBench.h"

#include "BenchSupport.h"
#include "LoopbackWhoIsServer.h"
#include "MegabyteLines.h"
#include "ReferralBench.h"

#include "app/Norvex.h"
#include "core/whois/WhoIsServerList.h"
#include "core/whois/WhoIsWire.h"
#include "frame/MyFrame.h"
#include "support/Fixtures.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// The recorded answers in turn until the text holds this many bytes.
std::string RecordedAnswers(size_t size)
{
    wxArrayString files;
    const std::string folder = norvex_test::RecordedOrOwnFolder("whois");
    wxDir::GetAllFiles(folder, &files, "*.txt", wxDIR_FILES);
    files.Sort();
    std::vector<std::string> answers;
    for (const wxString& file : files)
    {
        wxFFile in(file, "rb");
        wxString bytes;
        in.ReadAll(&bytes, wxConvISO8859_1);
        if (!bytes.empty())
            answers.emplace_back(bytes.To8BitData().data(), bytes.length());
    }
    // Repeating nothing up to a size would never end.
    if (answers.empty())
    {
        std::fprintf(stderr, "no WHOIS answers in %s\n", folder.c_str());
        std::exit(4);
    }
    std::fprintf(stderr, "WHOIS answers from %s\n", folder.c_str());
    std::string text;
    for (size_t i = 0; text.size() < size; i = (i + 1) % answers.size())
        text += answers[i];
    text.resize(size);
    return text;
}

// One lookup; the milliseconds from the server's close to the end of the highlighting.
double AnswerMs(MyFrame* frame, const std::string& answer)
{
    LoopbackWhoIsServer server(answer);
    SetWhoIsPortForTests(server.Port());
    PressWhoIsIp(frame, "192.0.2.1");

    // The highlighting empties the status field that the query filled when it began.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline && !(server.Closed() && frame->GetStatusBar()->GetStatusText(1).empty()))
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
    const Clock::time_point end = Clock::now();
    return std::chrono::duration<double, std::milli>(end - server.ClosedAt()).count();
}
} // namespace

void RunWhoIsBench(MyFrame* frame)
{
    // Each query keeps the loopback server selected.
    const bool bIanaDefault = wxGetApp().prefs.Get(Pref::IanaDefault);
    wxGetApp().prefs.Set(Pref::IanaDefault, false);
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/Proxy/zz-bench/Proxy", "127.0.0.1");
    const int iIndex = ReadWhoIsServers(*config).Index("127.0.0.1");
    wxGetApp().prefs.Set(Pref::LastProxy, iIndex + 1);

    const std::string answer = RecordedAnswers(1024 * 1024);
    std::vector<double> times;
    for (int i = 0; i < 3; ++i)
        times.push_back(AnswerMs(frame, answer));
    std::sort(times.begin(), times.end());
    std::printf("whois_answer_1m_ms %.1f ms\n", times[times.size() / 2]);
    double slowestLine = 0;
    for (const MegabyteLine& line : MegabyteLines())
        slowestLine = std::max(slowestLine, AnswerMs(frame, line.text + "\n"));
    std::printf("whois_answer_1m_line_ms %.1f ms\n", slowestLine);
    std::fflush(stdout);
    RunReferralBench(frame);

    delete frame->GetCurrentWhoIsDialog();
    SetWhoIsPortForTests(43);
    wxGetApp().prefs.Set(Pref::IanaDefault, bIanaDefault);
}
