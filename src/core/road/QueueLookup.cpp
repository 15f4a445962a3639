/*
 * Works through the queue rows in one background job: for each row it gathers the contact sources,
 * searches them and turns the outcome into a contact with its network or a reason. Filled rows go
 * back one by one through the worker's Post to m_onRow, and m_onFinished follows through the job's
 * second handler.
 */
#include "core/road/QueueLookup.h"

#include "core/road/ContactSourcesFor.h"
#include "core/road/RecordInHistory.h"

#include <wx/intl.h>

#include <memory>

QueueLookup::QueueLookup(wxEvtHandler& owner, std::function<void(const RowLookup&)> onRow,
                         std::function<void()> onFinished)
    : m_onRow(std::move(onRow)), m_onFinished(std::move(onFinished)), m_job(owner)
{
}

void QueueLookup::Start(std::vector<RowLookup> rows, const AddressSearchSettings& settings)
{
    // The work holds its own rows, settings and share of the pacing; it touches this object only
    // in the posted handlers.
    m_job.Start<bool>(
        [this, pacing = m_pacing, rows = std::move(rows), settings](BackgroundJob::Worker& worker) {
            for (RowLookup row : rows)
            {
                if (worker.Stop().Raised())
                    return false;
                PacedSources paced = ContactSourcesFor(row.wsRelay, settings, pacing.get());
                // The rows show only the outcome; the WhoIs window shows the answers.
                wxString wsLastBox;
                BoxOnlyLookupHooks hooks([&wsLastBox](const wxString& wsText) { wsLastBox = wsText; });
                // A search cut short by Stop must not become a row that says no contact was found,
                // so Stop is asked again before the result is used.
                const ContactResult found = SearchContacts(paced.sources, row.wsRelay, hooks, worker.Stop());
                if (worker.Stop().Raised())
                    return false;
                if (!found.contacts.empty())
                {
                    row.wsContact = found.contacts.front().wsAddress;
                    row.wsNetwork = NetworkOfAnswers(found.answers, row.wsRelay);
                }
                else if (*paced.pRateLimited)
                    row.wsReason = _("the registry asked to slow down; it is left alone for a minute");
                else if (found.end != LookupEnd::Answered)
                    row.wsReason = found.wsMessage.empty() ? wsLastBox : found.wsMessage;
                else
                    row.wsReason = found.bNoneRegistered ? _("the registry has no abuse contact registered")
                                                         : _("no abuse contact found");
                // A lookup can fail with neither a message nor a box text; the row still needs a
                // reason.
                if (row.wsContact.empty() && row.wsReason.empty())
                    row.wsReason = _("no abuse contact found");
                worker.Post([this, row] { m_onRow(row); });
            }
            return true;
        },
        [this](bool) { m_onFinished(); });
}
