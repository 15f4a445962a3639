#include "core/intake/QueueLoader.h"

#include "core/intake/MailboxReader.h"

#include <chrono>
#include <memory>

namespace
{
// A batch goes to the owner at this many rows or after this long, whichever
// comes first: few enough hand-overs to cost nothing, often enough to see.
constexpr size_t kBatchRows = 256;
constexpr auto kBatchTime = std::chrono::milliseconds(100);
} // namespace

QueueLoader::QueueLoader(wxEvtHandler& owner, Hooks hooks) : m_hooks(std::move(hooks)), m_job(owner) {}

void QueueLoader::Open(const std::vector<std::string>& paths, const TrustedNetworks& trusted)
{
    for (const std::string& path : paths)
        m_waiting.emplace_back(path, trusted);
    if (!m_job.Running())
        StartNext();
}

void QueueLoader::Stop()
{
    m_waiting.clear();
    m_job.Stop();
}

void QueueLoader::StartNext()
{
    if (m_waiting.empty())
    {
        if (m_hooks.onFinished)
            m_hooks.onFinished();
        return;
    }
    auto [path, trusted] = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_job.Start<bool>(
        [this, path, trusted = std::move(trusted)](BackgroundJob::Worker& worker) {
            auto batch = std::make_shared<QueueBatch>();
            auto sent = std::chrono::steady_clock::now();
            const auto handOver = [&] {
                if (batch->empty())
                    return;
                worker.Post([this, batch] { m_hooks.onRows(std::move(*batch)); });
                batch = std::make_shared<QueueBatch>();
                sent = std::chrono::steady_clock::now();
            };
            ReadMailbox(
                path,
                [&](MailboxItem&& item) {
                    batch->emplace_back(item.location.path, MessageQueue::Prepare(item, trusted));
                    if (batch->size() >= kBatchRows || std::chrono::steady_clock::now() - sent >= kBatchTime)
                        handOver();
                    return !worker.Stop().Raised();
                },
                [&](const std::string& line) {
                    handOver(); // the line follows the rows read before it
                    worker.Post([this, line] { m_hooks.onProblem(line); });
                });
            handOver();
            return worker.Stop().Raised();
        },
        // What was opened after a Stop is read: Stop itself dropped what waited then.
        [this, path](bool bStopped) {
            if (!bStopped && m_hooks.onReadWhole)
                m_hooks.onReadWhole(path);
            StartNext();
        });
}
