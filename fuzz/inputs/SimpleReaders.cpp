// The small readers: the route table, report numbers, the version page and
// the quick look at a help book.
#include "FuzzInputs.h"

#include "core/config/HelpBook.h"
#include "core/net/RouteTable.h"
#include "core/send/ReportNumber.h"
#include "core/update/VersionPage.h"

#include <wx/mstream.h>

namespace norvex_fuzz
{
void ReadRouteTable(std::string_view bytes)
{
    RouteTableHasDefaultRoute(std::string(bytes));
}

void ReadReportNumber(std::string_view bytes)
{
    const wxString wsCurrent = TextOf(bytes);
    wxString wsNext;
    if (!AdvanceReportNumber(wsCurrent, wsNext))
        return;

    // The prefix stays and the counter after it is one higher, as wide as
    // before, or one digit wider when it was all nines.
    size_t iDigits = 0;
    for (auto it = wsCurrent.rbegin(); it != wsCurrent.rend() && *it >= '0' && *it <= '9'; ++it)
        ++iDigits;
    const wxString wsPrefix = wsCurrent.Left(wsCurrent.length() - iDigits);
    unsigned long long ullOld = 0, ullNew = 0;
    const wxString wsNewCounter = wsNext.Mid(wsPrefix.length());
    const bool bAllNines = wsCurrent.Right(iDigits).find_first_not_of('9') == wxString::npos;
    if (iDigits == 0 || !wsNext.StartsWith(wsPrefix) || wsNewCounter.length() != iDigits + (bAllNines ? 1 : 0) ||
        !wsCurrent.Right(iDigits).ToULongLong(&ullOld) || !wsNewCounter.ToULongLong(&ullNew) ||
        ullNew != ullOld + 1 || ullNew > 0x7FFFFFFFULL)
        Fail("\"" + std::string(wsCurrent.utf8_str()) + "\" advanced to \"" + std::string(wsNext.utf8_str()) + "\"");
}

void ReadVersionPage(std::string_view bytes)
{
    // The page body is taken one character per byte, as the version check does.
    const ProgramVersion published = ParseVersionPage(wxString(bytes.data(), wxConvISO8859_1, bytes.size()));
    const ProgramVersion own{1, 2, 3};
    if (IsNewerVersion(published, own) && IsNewerVersion(own, published))
        Fail("each version is newer than the other");
    if (IsNewerVersion(published, published))
        Fail("a version is newer than itself");
}

void ReadHelpBook(std::string_view bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    IsHelpBook(in);
}
} // namespace norvex_fuzz
