// The queue of messages beside the Message field: opening and dropping
// mailboxes, the spool "--queue" feeds, showing, skipping and removing rows.
#include "frame/MyFrame.h"

#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/intake/MboxSplitter.h"
#include "core/intake/MessageQueue.h"
#include "core/intake/QueueLoader.h"
#include "core/intake/Spool.h"
#include "core/road/QueueLookup.h"
#include "frame/MailDropTarget.h"
#include "frame/MessageCtrl.h"
#include "frame/QueueList.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <map>
#include <set>

namespace
{
const wxWindowID kSpoolTimerId = wxWindow::NewControlId();
// How often the spool folder is looked at for what "--queue" put there.
constexpr int kSpoolLookMs = 1000;
} // namespace

void MyFrame::SetUpQueue()
{
    m_listQueue->SetQueue(nullptr);
    QueueLoader::Hooks hooks;
    hooks.onRows = [this](QueueBatch&& batch) {
        for (auto& [path, row] : batch)
            if (Queue().Add(path, std::move(row)).state == QueueState::New)
                MarkIfReported(m_queue->Size() - 1);
        m_listQueue->ShowNewRows();
        ShowQueueCount();
    };
    hooks.onProblem = [this](const std::string& line) {
        m_textReportLog->AppendText(wxString::FromUTF8(line) + "\n");
    };
    hooks.onReadWhole = [this](const std::string& path) {
        // Only what the spool holds is ever deleted: the user's own mailboxes stay.
        const std::string claimed = m_spool->Dir() + "/";
        if (path.compare(0, claimed.size(), claimed) == 0)
            m_spoolFilesRead.insert(path);
    };
    hooks.onFinished = [this] { ShowQueueCount(); };
    m_queueLoader = std::make_unique<QueueLoader>(*this, std::move(hooks));
    m_queueLookup = std::make_unique<QueueLookup>(
        *this,
        [this](const RowLookup& found) {
            // A row skipped or removed while its lookup ran stays as the user left it.
            if (m_queue->Row(found.iRow).state != QueueState::New)
                return;
            if (found.wsContact.empty())
                m_queue->SetState(found.iRow, QueueState::Failed, found.wsReason.utf8_string());
            else
            {
                m_queue->SetContact(found.iRow, found.wsContact.utf8_string(), found.wsNetwork.utf8_string());
                m_queue->SetState(found.iRow, QueueState::LookedUp);
            }
            m_listQueue->RefreshRow(found.iRow);
            ShowQueueCount();
        },
        [this] { ShowQueueCount(); });
    m_spool = std::make_unique<Spool>((DataDir() + wxFILE_SEP_PATH + kSpoolFolder).utf8_string());

    const auto open = [this](const std::vector<std::string>& paths) { OpenMailboxes(paths); };
    SetDropTarget(new MailDropTarget(open));
    m_listQueue->SetDropTarget(new MailDropTarget(open));
    m_textMessage->SetDropTarget(new MailDropTarget(open, [this](const wxString& text) { TakeMessageText(text); }));

    m_spoolTimer.SetOwner(this, kSpoolTimerId);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TakeSpool(); }, kSpoolTimerId);
    m_spoolTimer.Start(kSpoolLookMs);
}

MessageQueue& MyFrame::Queue()
{
    if (!m_queue)
    {
        // The trusted networks the options held when the first message came.
        m_queue = std::make_unique<MessageQueue>(
            TrustedNetworks(ParseNetworkList(m_prefs.Get(Pref::TrustedRelays).utf8_string()).networks));
        m_listQueue->SetQueue(m_queue.get());
    }
    return *m_queue;
}

void MyFrame::OpenMailboxes(const std::vector<std::string>& paths)
{
    if (!paths.empty())
        m_queueLoader->Open(paths, Queue().Trusted());
    ShowQueueCount();
}

bool MyFrame::IsReadingMailboxes() const
{
    return m_queueLoader && m_queueLoader->Running();
}

bool MyFrame::IsLookingUpQueue() const
{
    return m_queueLookup && m_queueLookup->Running();
}

void MyFrame::OnLookUpAll(wxCommandEvent& WXUNUSED(event))
{
    if (!m_queue || IsLookingUpQueue())
        return;
    std::vector<RowLookup> rows;
    for (size_t i = 0; i < m_listQueue->Count(); ++i)
    {
        const size_t iRow = m_listQueue->QueueRowAt(static_cast<long>(i));
        const QueueRow& row = m_queue->Row(iRow);
        if (row.state != QueueState::New)
            continue;
        if (!row.relay)
        {
            m_queue->SetState(iRow, QueueState::Failed, _("no untrusted relay in its Received lines").utf8_string());
            m_listQueue->RefreshRow(iRow);
            continue;
        }
        RowLookup lookup;
        lookup.iRow = iRow;
        lookup.wsRelay = wxString::FromUTF8(row.relay->ToString());
        rows.push_back(lookup);
    }
    if (!rows.empty())
        m_queueLookup->Start(std::move(rows), AddressSearchFromPreferences(m_prefs, DataDir()));
    ShowQueueCount();
}

void MyFrame::OnUpdateLookUpAll(wxUpdateUIEvent& event)
{
    event.Enable(m_queue && !IsLookingUpQueue());
}

void MyFrame::TakeSpool()
{
    if (m_spool)
        OpenMailboxes(m_spool->Claim());
}

void MyFrame::TakeMessageText(const wxString& text)
{
    if (IsSending())
        return;
    m_iShownQueueRow = kNoQueueRow;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    ShowMessage(std::string(utf8.data(), utf8.length()), _("Dropped message "));
}

void MyFrame::OnOpen(wxCommandEvent& WXUNUSED(event))
{
    wxFileDialog dialog(this, _("Open mail files"), wxString(), wxString(),
                        _("Mail files (*.eml;*.mbox;*.mbx)|*.eml;*.mbox;*.mbx|All files|*"),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    std::vector<std::string> paths;
    for (const wxString& wsPath : chosen)
        paths.push_back(wsPath.utf8_string());
    OpenMailboxes(paths);
}

void MyFrame::OnOpenFolder(wxCommandEvent& WXUNUSED(event))
{
    wxDirDialog dialog(this, _("Open a Maildir or a folder of .eml files"), wxString(), wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        OpenMailboxes({dialog.GetPath().utf8_string()});
}

void MyFrame::OnQueueRowSelected(wxListEvent& event)
{
    // What is being sent stays in the field until the send ends.
    if (IsSending() || !m_queue)
        return;
    const size_t iRow = m_listQueue->QueueRowAt(event.GetIndex());
    const MessageLocation location = m_queue->Location(iRow);
    std::string text = ReadMessageAt(location);
    if (text.empty())
    {
        SetStatusText(wxString::Format(_("The message can no longer be read from %s"),
                                       wxString::FromUTF8(location.path)),
                      0);
        return;
    }
    m_iShownQueueRow = iRow;
    ShowMessage(std::move(text), wxString::Format(_("Message %ld of the queue "), event.GetIndex() + 1));
}

void MyFrame::OnSkipRows(wxCommandEvent& WXUNUSED(event))
{
    for (size_t iRow : m_listQueue->SelectedRows())
    {
        const QueueState state = m_queue->Row(iRow).state;
        if (state == QueueState::New || state == QueueState::LookedUp || state == QueueState::Failed)
        {
            m_queue->SetState(iRow, QueueState::Skipped);
            m_listQueue->RefreshRow(iRow);
        }
    }
    ShowQueueCount();
}

void MyFrame::OnRemoveRows(wxCommandEvent& WXUNUSED(event))
{
    const std::vector<size_t> removed = m_listQueue->SelectedRows();
    m_listQueue->RemoveSelected();
    // A message "--queue" put into the spool goes with its last row.
    std::set<std::string> spoolFiles;
    for (size_t iRow : removed)
    {
        if (iRow == m_iShownQueueRow)
            m_iShownQueueRow = kNoQueueRow;
        const std::string path = m_queue->Location(iRow).path;
        if (m_spoolFilesRead.count(path) != 0)
            spoolFiles.insert(path);
    }
    for (size_t i = 0; i < m_listQueue->Count() && !spoolFiles.empty(); ++i)
        spoolFiles.erase(m_queue->Location(m_listQueue->QueueRowAt(static_cast<long>(i))).path);
    for (const std::string& path : spoolFiles)
        Spool::Release(path);
    ShowQueueCount();
}

void MyFrame::ReleaseReportedSpoolFiles()
{
    if (!m_queue || !m_spool)
        return;
    // A file of the spool goes when it was read whole and every row of its
    // messages was reported (the history keeps the report); the rest wait
    // for the next start.
    std::map<std::string, bool> reported;
    for (size_t i = 0; i < m_listQueue->Count(); ++i)
    {
        const size_t iRow = m_listQueue->QueueRowAt(static_cast<long>(i));
        const std::string path = m_queue->Location(iRow).path;
        if (m_spoolFilesRead.count(path) == 0)
            continue;
        const QueueState state = m_queue->Row(iRow).state;
        const bool bReported = state == QueueState::Sent || state == QueueState::Duplicate;
        const auto [it, bNew] = reported.emplace(path, bReported);
        it->second = it->second && bReported;
    }
    for (const auto& [path, bReported] : reported)
        if (bReported)
            Spool::Release(path);
}

void MyFrame::OnStopReading(wxCommandEvent& WXUNUSED(event))
{
    m_queueLoader->Stop();
    m_queueLookup->Stop();
    // The report on its way ends as it would; the rows after it wait.
    m_queueSend.rows.clear();
}

void MyFrame::OnUpdateSkipRows(wxUpdateUIEvent& event)
{
    event.Enable(m_listQueue->GetSelectedItemCount() > 0);
}

void MyFrame::OnUpdateRemoveRows(wxUpdateUIEvent& event)
{
    event.Enable(m_listQueue->GetSelectedItemCount() > 0);
}

void MyFrame::OnUpdateStopReading(wxUpdateUIEvent& event)
{
    event.Enable(IsReadingMailboxes() || IsLookingUpQueue() || IsSendingQueue());
}

void MyFrame::MarkShownRowSent()
{
    if (!m_queue || m_iShownQueueRow == kNoQueueRow)
        return;
    m_queue->SetState(m_iShownQueueRow, QueueState::Sent);
    m_listQueue->RefreshRow(m_iShownQueueRow);
    ShowQueueCount();
}

void MyFrame::MarkIfReported(size_t iRow)
{
    if (!m_history.IsOpen())
        return;
    if (const std::optional<std::int64_t> iTime =
            m_history.FirstReportOfMessage(MessageHasher::HexOf(m_queue->Row(iRow).hash)))
        m_queue->SetReportedAt(iRow, *iTime);
}

void MyFrame::ShowQueueCount()
{
    if (m_listQueue->Count() == 0 && !IsReadingMailboxes() && !IsLookingUpQueue() && !IsSendingQueue())
    {
        SetStatusText(wxString(), 2);
        return;
    }
    size_t iCount[6] = {};
    for (size_t i = 0; i < m_listQueue->Count(); ++i)
        ++iCount[static_cast<int>(m_queue->Row(m_listQueue->QueueRowAt(static_cast<long>(i))).state)];
    wxString wsCount = wxString::Format(wxPLURAL("%zu message", "%zu messages", m_listQueue->Count()),
                                        m_listQueue->Count());
    const std::pair<QueueState, const char*> named[] = {
        {QueueState::New, wxTRANSLATE("new")},
        {QueueState::LookedUp, wxTRANSLATE("looked up")},
        {QueueState::Sent, wxTRANSLATE("sent")},
        {QueueState::Skipped, wxTRANSLATE("skipped")},
        {QueueState::Duplicate, wxTRANSLATE("duplicate")},
        {QueueState::Failed, wxTRANSLATE("failed")}};
    wxString wsParts;
    for (const auto& [state, name] : named)
        if (iCount[static_cast<int>(state)] > 0)
            wsParts += wxString::Format("%s%zu %s", wsParts.empty() ? "" : ", ", iCount[static_cast<int>(state)],
                                        wxGetTranslation(name));
    if (!wsParts.empty())
        wsCount += ": " + wsParts;
    if (IsReadingMailboxes())
        wsCount += _(" (reading)");
    else if (IsLookingUpQueue())
        wsCount += _(" (looking up)");
    else if (IsSendingQueue())
        wsCount += _(" (sending)");
    SetStatusText(wsCount, 2);
}
