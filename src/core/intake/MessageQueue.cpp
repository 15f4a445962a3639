/*
 * Keeps one row for each message added and spots repeats by digest. Prepare reads the bytes into a
 * row without touching the queue, and Add then files that row, gives it its file number and marks
 * it when an earlier row has the same digest. The setters change a row's state and its note, which
 * is made only when there is something to put in it.
 */
#include "core/intake/MessageQueue.h"

#include "core/intake/MboxSplitter.h"
#include "core/text/ReceivedChain.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <cstring>

// The set holds row indices, and its two functors reach the digests through this pointer, so the
// queue must stay at the address where it was built.
MessageQueue::MessageQueue(TrustedNetworks trusted)
    : m_trusted(std::move(trusted)), m_byHash(0, HashOfRow{this}, SameHash{this})
{
}

size_t MessageQueue::HashOfRow::operator()(size_t i) const
{
    size_t iHash;
    std::memcpy(&iHash, queue->m_rows[i].hash.data(), sizeof iHash); // a digest's bytes are spread already
    return iHash;
}

QueueRow MessageQueue::Prepare(const MailboxItem& item, const TrustedNetworks& trusted)
{
    QueueRow row;
    row.bMboxQuoted = item.location.bMboxQuoted;
    row.iOffset = item.location.offset;
    row.iLength = item.location.length;
    row.iReceived = ReadReceivedTime(item.bytes);
    row.hash = MessageDigestOf(item.bytes);
    const RelayFinding relay = FindRelay(ReadReceivedHops(item.bytes), trusted);
    if (relay.verdict == RelayVerdict::Found)
        row.relay = relay.hop.address;
    return row;
}

const QueueRow& MessageQueue::Add(const MailboxItem& item)
{
    return Add(item.location.path, Prepare(item, m_trusted));
}

const QueueRow& MessageQueue::Add(const std::string& path, QueueRow prepared)
{
    // Only the last path is compared: rows added in a run from one file share an entry, while
    // paths a, b, a make three.
    if (m_files.empty() || m_files.back() != path)
        m_files.push_back(path);
    QueueRow& row = m_rows.emplace_back(std::move(prepared));
    row.iFile = static_cast<std::uint32_t>(m_files.size() - 1);
    // The row must be in m_rows first, because hashing the index reads its digest there. An equal
    // digest is refused and the iterator gives the earlier row, so duplicates are not in the set;
    // index 0 is shown as row 1.
    const auto [it, bNew] = m_byHash.insert(m_rows.size() - 1);
    if (!bNew)
    {
        row.state = QueueState::Duplicate;
        row.note = std::make_unique<QueueNote>();
        row.note->reason = std::string(wxString::Format(_("the same message as row %zu"), *it + 1).utf8_str());
    }
    return row;
}

void MessageQueue::SetState(size_t i, QueueState state, std::string reason)
{
    QueueRow& row = m_rows[i];
    row.state = state;
    if (!row.note && reason.empty())
        return;
    if (!row.note)
        row.note = std::make_unique<QueueNote>();
    // An existing note takes even an empty reason, so an old failure does not stay beside a new
    // state.
    row.note->reason = std::move(reason);
}

void MessageQueue::SetContact(size_t i, std::string contact, std::string network)
{
    QueueRow& row = m_rows[i];
    if (!row.note)
        row.note = std::make_unique<QueueNote>();
    row.note->contact = std::move(contact);
    row.note->network = std::move(network);
}

void MessageQueue::SetReportedAt(size_t i, std::int64_t iTime)
{
    QueueRow& row = m_rows[i];
    row.state = QueueState::Duplicate;
    if (!row.note)
        row.note = std::make_unique<QueueNote>();
    row.note->reason.clear();
    row.note->iReportedAt = iTime;
}

MessageLocation MessageQueue::Location(size_t i) const
{
    const QueueRow& row = m_rows[i];
    return {m_files[row.iFile], row.iOffset, row.iLength, row.bMboxQuoted};
}

QueueFields MessageQueue::Fields(size_t i) const
{
    return ReadQueueFields(ReadMessageAt(Location(i)));
}
