// The messages waiting to be reported, one row each. A row keeps where its
// message lies, not its bytes, so a mailbox of any size costs a few hundred
// bytes a message.
#pragma once

#include "core/intake/MailboxItem.h"
#include "core/intake/QueueFields.h"
#include "core/text/IpNetworks.h"

#include <string>
#include <unordered_map>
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

struct QueueRow
{
    MessageLocation location;
    QueueFields fields;
    std::string hash;   // MessageHash of its bytes
    std::string relay;  // the address of the relay to report, or empty
    std::string contact;
    QueueState state = QueueState::New;
    std::string reason; // why it failed, or which row it repeats
};

class MessageQueue
{
public:
    explicit MessageQueue(TrustedNetworks trusted);

    // Reads the message's fields, hash and relay into a new row; a message
    // already queued becomes a duplicate of the row that holds it.
    const QueueRow& Add(const MailboxItem& item);
    size_t Size() const { return m_rows.size(); }
    const QueueRow& Row(size_t i) const { return m_rows[i]; }

private:
    TrustedNetworks m_trusted;
    std::vector<QueueRow> m_rows;
    std::unordered_map<std::string, size_t> m_byHash;
};
