#include "QueueWindowBench.h"

#include "BenchSupport.h"
#include "IntakeBench.h"
#include "frame/MyFrame.h"
#include "frame/QueueList.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

namespace
{
// Runs the event loop until done holds (or a minute passed) and gives the
// longest gap between two ticks of a 10 ms timer meanwhile.
double LongestTickGapMs(MyFrame* frame, const std::function<bool()>& done)
{
    wxTimer timer(frame, wxID_ANY);
    Clock::time_point last = Clock::now();
    double longest = 0;
    const auto tick = [&](wxTimerEvent&) {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    frame->Bind(wxEVT_TIMER, tick, timer.GetId());
    timer.Start(10);
    const Clock::time_point limit = Clock::now() + std::chrono::minutes(1);
    last = Clock::now();
    while (!done() && Clock::now() < limit)
    {
        wxTheApp->Yield();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (!wxTheApp->Pending())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    timer.Stop();
    frame->Unbind(wxEVT_TIMER, tick, timer.GetId());
    return longest;
}
} // namespace

void RunQueueWindowBench(MyFrame* frame)
{
    char dir[] = "/tmp/norvex-queue-bench-XXXXXX";
    if (!mkdtemp(dir))
        return;
    const std::string mbox = std::string(dir) + "/10k.mbox";
    WriteMbox(mbox, 10000, UINT64_MAX);

    const Clock::time_point idleStart = Clock::now();
    Print("queue_idle_longest_gap_ms",
          LongestTickGapMs(frame, [&] { return Clock::now() - idleStart > std::chrono::seconds(1); }), "ms");

    const size_t iBefore = frame->GetQueueList()->Count();
    const Clock::time_point start = Clock::now();
    frame->OpenMailboxes({mbox});
    const double gap = LongestTickGapMs(frame, [&] {
        return !frame->IsReadingMailboxes() && frame->GetQueueList()->Count() >= iBefore + 10000;
    });
    Print("queue_window_10k_ms", MillisecondsSince(start), "ms");
    Print("queue_window_longest_gap_ms", gap, "ms");
    if (frame->GetQueueList()->Count() != iBefore + 10000)
        std::fprintf(stderr, "queued %zu of 10000 messages\n", frame->GetQueueList()->Count() - iBefore);
    std::filesystem::remove_all(dir);
}
