// Runs a lookup (any kind that reports through LookupHooks) as a
// BackgroundJob and delivers what it reports to the target hooks on the
// thread of the owner's event loop, in order, so a window can show it as it
// comes. Stop() (or destroying the LookupThread) ends the lookup's waits at
// once and detaches it: nothing it reports afterwards reaches the target.
#pragma once

#include "core/whois/LookupHooks.h"
#include "core/work/BackgroundJob.h"

#include <functional>

class StopSignal;
class wxEvtHandler;

class LookupThread
{
public:
    using Body = std::function<void(LookupHooks& hooks, const StopSignal& stop)>;

    // The body runs on the new thread: whatever it captures must not share
    // text buffers with the owner's thread (see Unshared).
    LookupThread(wxEvtHandler& owner, LookupHooks& target, Body body);
    LookupThread(const LookupThread&) = delete;
    LookupThread& operator=(const LookupThread&) = delete;

    void Stop();
    // From the start until Finished has been delivered or Stop was called.
    bool IsRunning() const;

private:
    BackgroundJob m_job;
};

// A copy of the text with a buffer of its own: the toolkit's strings share
// buffers without locking, so text handed to another thread is copied so.
wxString Unshared(const wxString& wsText);
