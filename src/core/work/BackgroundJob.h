// The one way to run work beside the window: the work runs on a thread of
// its own with a stop signal, and everything it hands back (what it posts
// while it runs, the answers it asks for, and its result) is run on the
// owner's thread, in the order it was handed over.
#pragma once

#include "core/net/StopSignal.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class wxEvtHandler;

class BackgroundJob
{
    struct Run;

public:
    // The work's side of the job, used on the work's thread.
    class Worker
    {
    public:
        const StopSignal& Stop() const;
        // Runs call on the owner's thread; dropped once the job is cancelled.
        void Post(std::function<void()> call);
        // Runs ask on the owner's thread and waits for its answer; false when
        // the job was stopped before the answer came.
        template <class T>
        bool Ask(std::function<T()> ask, T& answer);

    private:
        friend class BackgroundJob;
        explicit Worker(std::shared_ptr<Run> run) : m_run(std::move(run)) {}
        std::shared_ptr<Run> m_run;
    };

    // Everything handed back goes through owner's event queue.
    explicit BackgroundJob(wxEvtHandler& owner) : m_owner(owner) {}
    // Cancels a job still running (see Cancel).
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Starts work on a new thread; done gets its result on the owner's
    // thread unless the job is cancelled first. Whatever work captures must
    // be its own or outlive the work (see WaitForWork). Does nothing while a
    // job runs.
    template <class Result>
    void Start(std::function<Result(Worker&)> work, std::function<void(Result)> done);

    // Raises the stop: the work's waits end at once; done still follows.
    void Stop();
    // Stop, and nothing the work hands back arrives any more.
    void Cancel();
    // From Start until done has begun, or until the job is cancelled.
    bool Running() const;
    // Waits up to iTimeoutMs for the work itself to return (its result may
    // not have arrived yet); true once it has, or when nothing was started.
    bool WaitForWork(int iTimeoutMs);

private:
    // Starts the thread; work gives back what is to run on the owner's thread.
    void Launch(std::function<std::function<void()>(Worker&)> work);

    wxEvtHandler& m_owner;
    std::shared_ptr<Run> m_run;
};

// What the work's thread and the owner's thread share for one run.
struct BackgroundJob::Run
{
    std::mutex mutex;
    std::condition_variable changed;
    wxEvtHandler* pOwner = nullptr;  // null once cancelled; guarded by mutex
    bool bWorkEnded = false;         // guarded by mutex
    bool bAttached = true;           // owner's thread only
    bool bDelivered = false;         // owner's thread only
    StopSignal stop;
};

template <class T>
bool BackgroundJob::Worker::Ask(std::function<T()> ask, T& answer)
{
    // Shared, because a stopped job stops waiting before the owner answers.
    struct Question
    {
        bool bDone = false;
        bool bAbandoned = false;
        T answer{};
    };
    auto question = std::make_shared<Question>();
    Post([run = m_run, question, ask = std::move(ask)] {
        {
            std::lock_guard<std::mutex> lock(run->mutex);
            if (question->bAbandoned)
                return;
        }
        T value = ask();
        std::lock_guard<std::mutex> lock(run->mutex);
        question->answer = std::move(value);
        question->bDone = true;
        run->changed.notify_all();
    });
    std::unique_lock<std::mutex> lock(m_run->mutex);
    while (!question->bDone)
    {
        if (m_run->stop.Raised() || !m_run->pOwner)
        {
            question->bAbandoned = true;
            return false;
        }
        // The stop raises no condition: it is looked at every 50 ms.
        m_run->changed.wait_for(lock, std::chrono::milliseconds(50));
    }
    answer = std::move(question->answer);
    return true;
}

template <class Result>
void BackgroundJob::Start(std::function<Result(Worker&)> work, std::function<void(Result)> done)
{
    Launch([work = std::move(work), done = std::move(done)](Worker& worker) {
        auto result = std::make_shared<Result>(work(worker));
        return std::function<void()>([done, result] {
            if (done)
                done(*result);
        });
    });
}
