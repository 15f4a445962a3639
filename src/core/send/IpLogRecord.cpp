#include "core/send/IpLogRecord.h"

wxString FormatIpLogRecord(const wxString& wsSessionTime, const wxString& wsReportNmbr,
                           const wxArrayString& recipients, const wxString& wsWhoIsIp, bool bCsv,
                           bool bUnconfirmed)
{
    wxString wsRecord = wsSessionTime + (bCsv ? "," : "") + wsReportNmbr + (bUnconfirmed ? " (unconfirmed)" : "") +
                        (bCsv ? "," : " ");
    for (size_t i = 0; i < recipients.size(); ++i)
    {
        if (bCsv)
            wsRecord << (i > 0 ? "," : "") << recipients[i] << "," << wsWhoIsIp;
        else
            wsRecord << " - " << recipients[i] << " - " << wsWhoIsIp;
    }
    return wsRecord;
}
