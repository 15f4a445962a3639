#include "core/send/ReportNumber.h"

#include <cstdint>

bool AdvanceReportNumber(const wxString& wsCurrent, wxString& wsNext)
{
    // The counter is the run of ASCII digits at the end; the prefix may be empty.
    size_t iStart = wsCurrent.length();
    while (iStart > 0 && wsCurrent[iStart - 1] >= '0' && wsCurrent[iStart - 1] <= '9')
        --iStart;
    if (iStart == wsCurrent.length())
        return false;

    // Leading zeros are dropped; a counter whose successor does not fit a
    // signed 32-bit number has no next value (it would wrap to a negative one).
    std::int64_t iCounter = 0;
    for (size_t i = iStart; i < wsCurrent.length(); ++i)
    {
        iCounter = iCounter * 10 + (wsCurrent[i].GetValue() - '0');
        if (iCounter >= INT32_MAX)
            return false;
    }
    wsNext = wsCurrent.Left(iStart) + wxString::Format("%lld", static_cast<long long>(iCounter + 1));
    return true;
}
