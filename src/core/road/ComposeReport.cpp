#include "core/road/ComposeReport.h"

#include "core/send/ArfReport.h"
#include "core/send/MimeText.h"
#include "core/send/ReportText.h"

#include <wx/intl.h>

namespace
{
const char* const kCrLf = "\r\n";

void AddLine(std::string& bytes, const wxString& wsLine)
{
    bytes += wsLine.utf8_string();
    bytes += kCrLf;
}

// A line of the body in quoted-printable when asked, else as it is.
void AddBodyLine(std::string& bytes, const wxString& wsLine, bool bQuotedPrintable)
{
    if (!bQuotedPrintable)
        return AddLine(bytes, wsLine);
    for (const std::string& sPiece : QuotedPrintableLines(wsLine.utf8_string()))
        bytes += sPiece + kCrLf;
}

// The report in the Abuse Reporting Format, built from the message lines.
ArfMessage ComposeArfReport(const ReportJob& job, const wxArrayString& messageLines)
{
    const std::string message(wxJoin(messageLines, '\n', 0).utf8_str());
    FeedbackFields fields = FeedbackFieldsFor(message, job.wsSourceIp, job.ownAddresses, job.wsMarker.utf8_string());
    fields.wsUserAgent = wxString::Format("Norvex/%d.%d.%d", job.iVersionMajor, job.iVersionMinor, job.iVersionBuild);
    wxString wsHuman = job.wsPreamble;
    if (!job.bHasPreamble)
        wsHuman = fields.wsSourceIp.empty()
                      ? _("The attached message is unsolicited mail.")
                      : wxString::Format(_("The attached unsolicited message reached us from %s."), fields.wsSourceIp);
    if (!job.wsPartyReason.empty())
        wsHuman = job.wsPartyReason + "\n\n" + wsHuman;
    return ComposeArf(wsHuman, fields, messageLines);
}

struct Encoding
{
    bool bUtf8 = false;           // characters outside ASCII
    bool bQuotedPrintable = false; // the body goes quoted-printable
};

std::string Compose(const ReportJob& job, const wxArrayString& messageLines, const ArfMessage* arf,
                    const wxDateTime& when, Encoding encoding)
{
    const auto header = [](const wxString& ws) { return wxString::FromUTF8(EncodedHeaderValue(ws.utf8_string())); };
    const wxString wsFromName = wxString::FromUTF8(DisplayName(job.wsFromName.utf8_string()));
    std::vector<wxString> headers = {
        wxString::Format("From: %s <%s>", wsFromName, job.wsFromAddress),
        wxString::Format("To: <%s>", job.wsTo),
        wxString::Format("Subject: %s", header(job.wsSubject)),
        wxString::Format("X-Mailer: Norvex - Vardel - Ver. %d.%d  - Build: %d", job.iVersionMajor, job.iVersionMinor,
                         job.iVersionBuild),
        "Mime-Version: 1.0",
        arf ? "Content-Type: " + arf->wsContentType
            : wxString::Format("Content-Type: text/plain;          charset=%s", encoding.bUtf8 ? "utf-8" : "us-ascii"),
    };
    if (encoding.bQuotedPrintable)
        headers.push_back("Content-Transfer-Encoding: quoted-printable");
    else if (encoding.bUtf8)
        headers.push_back("Content-Transfer-Encoding: 8bit");
    headers.push_back("Date: " + FormatMailDate(when));
    headers.push_back("Message-ID: " + MakeMessageId(when, job.wsFromAddress, job.wsHelo));
    headers.push_back("Organization: " + header(job.wsOrganization));
    if (job.bIncludeReportNmbr)
        headers.push_back("X-Report-No: " + job.wsReportNmbr);
    headers.push_back(wxString());

    std::string bytes;
    for (const wxString& wsHeader : headers)
        AddLine(bytes, wsHeader);
    if (arf)
    {
        for (const wxString& wsLine : arf->lines)
            AddLine(bytes, wsLine);
        return bytes;
    }
    if (!job.wsPartyReason.empty())
    {
        bytes += kCrLf;
        AddBodyLine(bytes, job.wsPartyReason, encoding.bQuotedPrintable);
    }
    if (job.bHasPreamble)
    {
        bytes += std::string(kCrLf) + kCrLf;
        AddBodyLine(bytes, job.wsPreamble, encoding.bQuotedPrintable);
        bytes += kCrLf;
    }
    if (job.bDivider)
        AddBodyLine(bytes, job.wsDivider, encoding.bQuotedPrintable);
    for (const wxString& wsLine : messageLines)
        AddBodyLine(bytes, wsLine, encoding.bQuotedPrintable);
    return bytes;
}
} // namespace

ComposedReport ComposeReport(const ReportJob& job, const wxArrayString& messageLines, const wxDateTime& when)
{
    const wxString wsPreamble = job.bHasPreamble ? job.wsPreamble : wxString();
    const wxString wsDivider = job.bDivider ? job.wsDivider : wxString();
    std::vector<wxString> texts = {job.wsHelo,      job.wsFromName, job.wsFromAddress,    job.wsBcc,
                                   job.wsOrganization, job.wsReportNmbr, job.wsTo, job.wsSubject,
                                   job.wsPartyReason, wsPreamble, wsDivider};
    texts.insert(texts.end(), messageLines.begin(), messageLines.end());
    Encoding encoding;
    encoding.bUtf8 = NeedsUtf8(texts);

    ComposedReport report;
    report.b8Bit = encoding.bUtf8;
    if (job.format == ReportFormat::Arf)
    {
        // A multipart report cannot be quoted-printable as a whole; its parts go as they are.
        const ArfMessage arf = ComposeArfReport(job, messageLines);
        report.bytes = Compose(job, messageLines, &arf, when, encoding);
        return report;
    }
    // No line goes longer than the wire allows.
    std::vector<wxString> body = {job.wsPartyReason, wsPreamble, wsDivider};
    body.insert(body.end(), messageLines.begin(), messageLines.end());
    encoding.bQuotedPrintable = HasOverlongLine(body);
    report.bytes = Compose(job, messageLines, nullptr, when, encoding);
    if (encoding.bUtf8 && !encoding.bQuotedPrintable)
    {
        encoding.bQuotedPrintable = true;
        report.bytes7Bit = Compose(job, messageLines, nullptr, when, encoding);
    }
    return report;
}
