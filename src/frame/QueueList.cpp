#include "frame/QueueList.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>

QueueList::QueueList(wxWindow* parent, wxWindowID id)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL)
{
    // The state first: it is what Look Up All and Send All change, and the
    // other columns scroll (their widths are no reason to squeeze the Message field).
    AppendColumn(_("State"), wxLIST_FORMAT_LEFT, 140);
    AppendColumn(_("Received"), wxLIST_FORMAT_LEFT, 110);
    AppendColumn(_("From"), wxLIST_FORMAT_LEFT, 120);
    AppendColumn(_("Subject"), wxLIST_FORMAT_LEFT, 140);
    AppendColumn(_("Relay"), wxLIST_FORMAT_LEFT, 100);
    AppendColumn(_("Contact"), wxLIST_FORMAT_LEFT, 120);
    SetMinSize(wxSize(280, 120));
}

void QueueList::SetQueue(const MessageQueue* queue)
{
    m_queue = queue;
    m_shown.clear();
    m_iTaken = 0;
    m_iFieldsRow = static_cast<size_t>(-1);
    SetItemCount(0);
    ShowNewRows();
}

void QueueList::ShowNewRows()
{
    if (!m_queue || m_iTaken == m_queue->Size())
        return;
    for (; m_iTaken < m_queue->Size(); ++m_iTaken)
        m_shown.push_back(m_iTaken);
    SetItemCount(static_cast<long>(m_shown.size()));
    Refresh();
}

std::vector<size_t> QueueList::SelectedRows() const
{
    std::vector<size_t> rows;
    for (long i = GetFirstSelected(); i != -1; i = GetNextSelected(i))
        rows.push_back(QueueRowAt(i));
    return rows;
}

void QueueList::RemoveSelected()
{
    std::vector<bool> bSelected(m_shown.size());
    for (long i = GetFirstSelected(); i != -1; i = GetNextSelected(i))
        bSelected[static_cast<size_t>(i)] = true;
    size_t iKept = 0;
    for (size_t i = 0; i < m_shown.size(); ++i)
        if (!bSelected[i])
            m_shown[iKept++] = m_shown[i];
    m_shown.resize(iKept);
    // The selection belonged to the items that went.
    for (long i = GetFirstSelected(); i != -1; i = GetNextSelected(i))
        Select(i, false);
    SetItemCount(static_cast<long>(m_shown.size()));
    Refresh();
}

bool QueueList::Shows(size_t iQueueRow) const
{
    return std::binary_search(m_shown.begin(), m_shown.end(), iQueueRow);
}

void QueueList::RefreshRow(size_t iQueueRow)
{
    const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), iQueueRow);
    if (it != m_shown.end() && *it == iQueueRow)
        RefreshItem(static_cast<long>(it - m_shown.begin()));
}

wxString QueueList::StateText(const QueueRow& row)
{
    const wxString wsReason = row.note ? wxString::FromUTF8(row.note->reason) : wxString();
    const auto withReason = [&wsReason](const wxString& wsState) {
        return wsReason.empty() ? wsState : wsState + ": " + wsReason;
    };
    switch (row.state)
    {
    case QueueState::New:
        return withReason(_("new"));
    case QueueState::LookedUp:
        return withReason(_("looked up"));
    case QueueState::Sent:
        return withReason(_("sent"));
    case QueueState::Skipped:
        return withReason(_("skipped"));
    case QueueState::Duplicate:
        if (row.note && row.note->iReportedAt != 0)
            return wxString::Format(_("duplicate of the report of %s"),
                                    wxDateTime(static_cast<time_t>(row.note->iReportedAt)).FormatISODate());
        return withReason(_("duplicate"));
    case QueueState::Failed:
        return withReason(_("failed"));
    }
    return wxString();
}

wxString QueueList::OnGetItemText(long iItem, long iColumn) const
{
    if (!m_queue || iItem < 0 || static_cast<size_t>(iItem) >= m_shown.size())
        return wxString();
    const size_t iRow = m_shown[static_cast<size_t>(iItem)];
    const QueueRow& row = m_queue->Row(iRow);
    if ((iColumn == kFrom || iColumn == kSubject) && m_iFieldsRow != iRow)
    {
        m_fields = m_queue->Fields(iRow);
        m_iFieldsRow = iRow;
    }
    switch (iColumn)
    {
    case kReceived:
        return row.iReceived ? wxDateTime(static_cast<time_t>(row.iReceived)).Format("%Y-%m-%d %H:%M") : wxString();
    case kFrom:
        return wxString::FromUTF8(m_fields.from);
    case kSubject:
        return wxString::FromUTF8(m_fields.subject);
    case kRelay:
        return row.relay ? wxString::FromUTF8(row.relay->ToString()) : wxString();
    case kContact:
        return row.note ? wxString::FromUTF8(row.note->contact) : wxString();
    case kState:
        return StateText(row);
    default:
        return wxString();
    }
}
