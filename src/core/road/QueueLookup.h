// "Look up all": the contact search for many queue rows beside the window,
// one row after the other, the kept answers first and each registry asked at
// most once a second. Each row's result reaches the owner's thread as soon as
// it is known; Stop ends the run between two lookups (and ends a lookup's
// waits at once).
#pragma once

#include "core/net/ServerPacing.h"
#include "core/road/AddressSources.h"
#include "core/work/BackgroundJob.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct RowLookup
{
    size_t iRow = 0;
    wxString wsRelay;
    wxString wsContact; // the best contact found; empty when none
    wxString wsNetwork; // the network the answers named for the relay
    wxString wsReason;  // why none was found
};

class QueueLookup
{
public:
    QueueLookup(wxEvtHandler& owner, std::function<void(const RowLookup&)> onRow, std::function<void()> onFinished);

    // Looks up each row's relay (iRow and wsRelay filled) with the sources
    // the options name, the kept answers in wsDataDir first.
    void Start(std::vector<RowLookup> rows, const AddressSearchSettings& settings);
    void Stop() { m_job.Stop(); }
    bool Running() const { return m_job.Running(); }

private:
    std::function<void(const RowLookup&)> m_onRow;
    std::function<void()> m_onFinished;
    // Outlives a run, so a second run keeps the first one's turns; shared with
    // the work, which may end after this object.
    std::shared_ptr<ServerPacing> m_pacing = std::make_shared<ServerPacing>();
    BackgroundJob m_job;
};
