/*
 * Reads neither argument, leaves both unchanged and always returns false.
 */
#include "send/ReportNumber.h"

bool AdvanceReportNumber(const wxString& WXUNUSED(wsCurrent), wxString& WXUNUSED(wsNext))
{
    return false;
}
