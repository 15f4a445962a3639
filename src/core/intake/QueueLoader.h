// Reads mailboxes into queue rows beside the window: the messages are read,
// hashed and their relay picked on a worker, and the rows reach the owner's
// thread in batches, so the window keeps answering while ten thousand
// messages load. Paths opened while a read runs wait their turn.
#pragma once

#include "core/intake/MessageQueue.h"
#include "core/work/BackgroundJob.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Rows read from messages, each with the file its message lies in.
using QueueBatch = std::vector<std::pair<std::string, QueueRow>>;

class QueueLoader
{
public:
    struct Hooks
    {
        std::function<void(QueueBatch&&)> onRows;
        // A thing passed over, or a mailbox that could not be read at all.
        std::function<void(const std::string& line)> onProblem;
        // A path opened was read to its end: no Stop cut it short.
        std::function<void(const std::string& path)> onReadWhole;
        // Everything opened is read (or the reading was stopped).
        std::function<void()> onFinished;
    };

    QueueLoader(wxEvtHandler& owner, Hooks hooks);

    // Reads the paths after those waiting; rows get the relay the trusted
    // networks leave.
    void Open(const std::vector<std::string>& paths, const TrustedNetworks& trusted);
    // Ends the read at the next message and drops the paths waiting.
    void Stop();
    bool Running() const { return m_job.Running(); }

private:
    void StartNext();

    Hooks m_hooks;
    std::deque<std::pair<std::string, TrustedNetworks>> m_waiting;
    BackgroundJob m_job;
};
