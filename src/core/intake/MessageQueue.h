// The messages waiting to be reported, one row each. A row keeps where its
// message lies, not its bytes, and reads From and Subject again when they are
// shown, so a mailbox of a million messages costs about 100 bytes a message.
#pragma once

#include "core/intake/MailboxItem.h"
#include "core/intake/MessageHash.h"
#include "core/intake/QueueFields.h"
#include "core/text/IpNetworks.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

enum class QueueState
{
    New,
    LookedUp,
    Sent,
    Skipped,
    Duplicate,
    Failed
};

// What few rows have: the contact found, why it failed, which row it repeats.
struct QueueNote
{
    std::string contact;
    std::string network; // the network the lookup named for the relay
    std::string reason;
    std::int64_t iReportedAt = 0; // a report of the same message went out then (the history's time)
};

struct QueueRow
{
    std::uint32_t iFile = 0; // the queue's FilePath()
    bool bMboxQuoted = false;
    QueueState state = QueueState::New;
    std::uint64_t iOffset = 0, iLength = 0;
    std::int64_t iReceived = 0; // as QueueFields
    MessageDigest hash{};
    std::optional<IpAddress> relay; // the relay to report, when one was found
    std::unique_ptr<QueueNote> note;
};

class MessageQueue
{
public:
    explicit MessageQueue(TrustedNetworks trusted);

    // Reads the message's date, hash and relay into a row of its own; safe on
    // any thread, so a reader beside the window does the reading.
    static QueueRow Prepare(const MailboxItem& item, const TrustedNetworks& trusted);
    // Reads the message's date, hash and relay into a new row; a message
    // already queued becomes a duplicate of the row that holds it.
    const QueueRow& Add(const MailboxItem& item);
    // The same for a row prepared beforehand from a message in path.
    const QueueRow& Add(const std::string& path, QueueRow row);
    // A row's state after a lookup or a send; the note says why (failed,
    // skipped) or names the contact found.
    void SetState(size_t i, QueueState state, std::string reason = {});
    void SetContact(size_t i, std::string contact, std::string network);
    // The message went out in the report of that time: the row is a duplicate.
    void SetReportedAt(size_t i, std::int64_t iTime);
    const TrustedNetworks& Trusted() const { return m_trusted; }
    size_t Size() const { return m_rows.size(); }
    const QueueRow& Row(size_t i) const { return m_rows[i]; }
    MessageLocation Location(size_t i) const;
    // From and Subject (and the date) of a row, read again from its file;
    // empty fields when the file is gone.
    QueueFields Fields(size_t i) const;

private:
    struct HashOfRow
    {
        const MessageQueue* queue;
        size_t operator()(size_t i) const;
    };
    struct SameHash
    {
        const MessageQueue* queue;
        bool operator()(size_t a, size_t b) const { return queue->m_rows[a].hash == queue->m_rows[b].hash; }
    };

    TrustedNetworks m_trusted;
    std::vector<std::string> m_files;
    std::deque<QueueRow> m_rows; // grows without copying what it holds
    std::unordered_set<size_t, HashOfRow, SameHash> m_byHash;
};
