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

    // A counter whose successor does not fit a signed 32-bit number has no
    // next value (it would wrap to a negative one).
    std::int64_t iCounter = 0;
    for (size_t i = iStart; i < wsCurrent.length(); ++i)
    {
        iCounter = iCounter * 10 + (wsCurrent[i].GetValue() - '0');
        if (iCounter >= INT32_MAX)
            return false;
    }
    // The successor keeps the width of the digit run: leading zeros stay,
    // and only a run of nines grows by a digit.
    wxString wsDigits = wxString::Format("%lld", static_cast<long long>(iCounter + 1));
    const size_t iWidth = wsCurrent.length() - iStart;
    if (wsDigits.length() < iWidth)
        wsDigits.Pad(iWidth - wsDigits.length(), '0', false);
    wsNext = wsCurrent.Left(iStart) + wsDigits;
    return true;
}
