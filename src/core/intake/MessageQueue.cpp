#include "core/intake/MessageQueue.h"

#include "core/intake/MessageHash.h"
#include "core/text/ReceivedChain.h"

#include <wx/intl.h>
#include <wx/string.h>

MessageQueue::MessageQueue(TrustedNetworks trusted) : m_trusted(std::move(trusted)) {}

const QueueRow& MessageQueue::Add(const MailboxItem& item)
{
    QueueRow row;
    row.location = item.location;
    row.fields = ReadQueueFields(item.bytes);
    row.hash = MessageHash(item.bytes);
    const RelayFinding relay = FindRelay(ReadReceivedHops(item.bytes), m_trusted);
    if (relay.verdict == RelayVerdict::Found && relay.hop.address)
        row.relay = relay.hop.address->ToString();
    const auto [it, bNew] = m_byHash.emplace(row.hash, m_rows.size());
    if (!bNew)
    {
        row.state = QueueState::Duplicate;
        row.reason = std::string(wxString::Format(_("the same message as row %zu"), it->second + 1).utf8_str());
    }
    m_rows.push_back(std::move(row));
    return m_rows.back();
}
