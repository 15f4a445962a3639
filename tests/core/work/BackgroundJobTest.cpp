// Work beside the owner's thread: what it hands back arrives there, in
// order; Stop ends its waits and still gives the result, Cancel drops it.
#include "core/work/BackgroundJob.h"
#include "support/EventWait.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/event.h>

#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
using norvex_test::RunUntil;

// Waits (up to a minute) until the job's stop is raised; true when it was.
bool WaitForStop(const StopSignal& stop)
{
    pollfd raised{stop.Fd(), POLLIN, 0};
    return poll(&raised, 1, 60000) == 1 && stop.Raised();
}

TEST(BackgroundJob, PostsAndResultArriveOnTheOwnersThreadInOrder)
{
    wxEvtHandler owner;
    BackgroundJob job(owner);
    const std::thread::id ownerThread = std::this_thread::get_id();
    std::vector<int> seen;
    bool bOnOwnerThread = true;
    bool bRunningInDone = true;
    job.Start<int>(
        [&seen, &bOnOwnerThread, ownerThread](BackgroundJob::Worker& worker) {
            for (int i = 0; i < 100; ++i)
                worker.Post([&seen, &bOnOwnerThread, ownerThread, i] {
                    bOnOwnerThread = bOnOwnerThread && std::this_thread::get_id() == ownerThread;
                    seen.push_back(i);
                });
            return 100;
        },
        [&](int result) {
            bRunningInDone = job.Running();
            seen.push_back(result);
        });
    EXPECT_TRUE(job.Running());
    ASSERT_TRUE(RunUntil([&] { return seen.size() == 101; }));
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(seen[i], i);
    EXPECT_TRUE(bOnOwnerThread);
    EXPECT_FALSE(bRunningInDone);
    EXPECT_FALSE(job.Running());
}

TEST(BackgroundJob, StopEndsTheWorkAndItsResultStillArrives)
{
    wxEvtHandler owner;
    BackgroundJob job(owner);
    int iResult = -1;
    job.Start<bool>([](BackgroundJob::Worker& worker) { return WaitForStop(worker.Stop()); },
                    [&iResult](bool bStopped) { iResult = bStopped; });
    job.Stop();
    ASSERT_TRUE(RunUntil([&] { return iResult != -1; }));
    EXPECT_EQ(iResult, 1);
}

TEST(BackgroundJob, CancelDropsWhatTheWorkHandsBack)
{
    wxEvtHandler owner;
    int iArrived = 0;
    {
        BackgroundJob job(owner);
        job.Start<bool>(
            [&iArrived](BackgroundJob::Worker& worker) {
                WaitForStop(worker.Stop());
                worker.Post([&iArrived] { ++iArrived; });
                return true;
            },
            [&iArrived](bool) { ++iArrived; });
        job.Cancel();
        EXPECT_FALSE(job.Running());
        ASSERT_TRUE(job.WaitForWork(60000));
    }
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(iArrived, 0);
}

TEST(BackgroundJob, AskWaitsForTheOwnersAnswerOrTheStop)
{
    wxEvtHandler owner;
    BackgroundJob job(owner);
    std::string answer;
    job.Start<std::string>(
        [](BackgroundJob::Worker& worker) {
            std::string given;
            return worker.Ask<std::string>([] { return std::string("typed"); }, given) ? given : "none";
        },
        [&answer](std::string given) { answer = given; });
    ASSERT_TRUE(RunUntil([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, "typed");

    // Nobody answers on the owner's thread: the Stop ends the wait.
    answer.clear();
    job.Start<std::string>(
        [](BackgroundJob::Worker& worker) {
            std::string given;
            return worker.Ask<std::string>([] { return std::string("late"); }, given) ? given : "none";
        },
        [&answer](std::string given) { answer = given; });
    job.Stop();
    ASSERT_TRUE(job.WaitForWork(60000));
    ASSERT_TRUE(RunUntil([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, "none");
}
} // namespace
