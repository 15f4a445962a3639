// The queue's rows in the main window: a virtual list, so it asks only for
// the rows on screen and ten thousand rows cost nothing. From and Subject are
// read from the message's file when a row is drawn; the list remembers the
// last row read, as each row is asked for column by column.
#pragma once

#include "core/intake/MessageQueue.h"

#include <wx/listctrl.h>

#include <vector>

class QueueList : public wxListView
{
public:
    enum Column
    {
        kState,
        kReceived,
        kFrom,
        kSubject,
        kRelay,
        kContact
    };

    QueueList(wxWindow* parent, wxWindowID id);

    // The queue the rows show; rows added to it appear at the next Refresh.
    void SetQueue(const MessageQueue* queue);
    // Shows the rows the queue gained since the last call.
    void ShowNewRows();
    // The queue's row behind a list item.
    size_t QueueRowAt(long iItem) const { return m_shown[static_cast<size_t>(iItem)]; }
    // The queue's rows behind the selected items, in list order.
    std::vector<size_t> SelectedRows() const;
    // Takes the selected items off the list (the queue keeps its rows).
    void RemoveSelected();
    // A row's state changed: it is drawn again.
    void RefreshRow(size_t iQueueRow);
    size_t Count() const { return m_shown.size(); }
    // The queue's row is on the list (not removed).
    bool Shows(size_t iQueueRow) const;

    static wxString StateText(const QueueRow& row);

protected:
    wxString OnGetItemText(long iItem, long iColumn) const override;

private:
    const MessageQueue* m_queue = nullptr;
    std::vector<size_t> m_shown; // the queue's rows on the list, in order
    size_t m_iTaken = 0;         // the queue's rows looked at so far
    mutable size_t m_iFieldsRow = static_cast<size_t>(-1);
    mutable QueueFields m_fields;
};
