#include "core/work/BackgroundJob.h"

#include <wx/event.h>

#include <thread>

const StopSignal& BackgroundJob::Worker::Stop() const
{
    return m_run->stop;
}

void BackgroundJob::Worker::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_run->mutex);
    if (!m_run->pOwner)
        return;
    m_run->pOwner->CallAfter([run = m_run, call = std::move(call)] {
        if (run->bAttached)
            call();
    });
}

BackgroundJob::~BackgroundJob()
{
    Cancel();
}

void BackgroundJob::Launch(std::function<std::function<void()>(Worker&)> work)
{
    if (Running())
        return;
    m_run = std::make_shared<Run>();
    m_run->pOwner = &m_owner;
    // Detached: a wait the stop cannot end (a name lookup) never holds the window.
    std::thread([run = m_run, work = std::move(work)] {
        Worker worker(run);
        std::function<void()> deliver = work(worker);
        {
            std::lock_guard<std::mutex> lock(run->mutex);
            run->bWorkEnded = true;
            run->changed.notify_all();
        }
        worker.Post([run, deliver = std::move(deliver)] {
            run->bDelivered = true;
            deliver();
        });
    }).detach();
}

void BackgroundJob::Stop()
{
    if (m_run)
        m_run->stop.Raise();
}

void BackgroundJob::Cancel()
{
    if (!m_run)
        return;
    {
        std::lock_guard<std::mutex> lock(m_run->mutex);
        m_run->pOwner = nullptr;
        m_run->changed.notify_all();
    }
    m_run->bAttached = false;
    m_run->stop.Raise();
}

bool BackgroundJob::Running() const
{
    return m_run && m_run->bAttached && !m_run->bDelivered;
}

bool BackgroundJob::WaitForWork(int iTimeoutMs)
{
    if (!m_run)
        return true;
    std::unique_lock<std::mutex> lock(m_run->mutex);
    return m_run->changed.wait_for(lock, std::chrono::milliseconds(iTimeoutMs), [this] { return m_run->bWorkEnded; });
}
