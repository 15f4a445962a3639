/*
 * Builds a whole mail message as bytes. ComposeReport first trims the message with ReportedLines,
 * then works out from the remaining text which encoding is needed, and hands both to Compose. The
 * multipart shapes are assembled beforehand and merely copied in after the header, while the
 * inline shapes are written line by line behind the preamble and divider. ReportBodyText follows
 * the same choice of shapes, but gives text with bare line feeds and no header.
 */
#include "core/road/ComposeReport.h"

#include "core/send/ArfReport.h"
#include "core/send/MimeText.h"
#include "core/send/ReportText.h"
#include "core/text/IpNetworks.h"

#include <wx/intl.h>

#include <algorithm>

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
    // One line may come back as several pieces, and each piece needs its own CR LF.
    for (const std::string& sPiece : QuotedPrintableLines(wsLine.utf8_string()))
        bytes += sPiece + kCrLf;
}

// What a person reads first in a report that carries the message as a part.
wxString HumanText(const ReportJob& job)
{
    // A preamble that is switched on is used even when it is empty.
    if (job.bHasPreamble)
        return job.wsPreamble;
    // The address is printed from its parsed form, not as given; text that does not parse selects
    // the sentence without an address.
    const std::optional<IpAddress> source = ParseIpAddress(job.wsSourceIp.utf8_string());
    const wxString wsSourceIp = source ? wxString(source->ToString()) : wxString();
    return wsSourceIp.empty() ? _("The attached message is unsolicited mail.")
                              : wxString::Format(_("The attached unsolicited message reached us from %s."), wsSourceIp);
}

// The report in the Abuse Reporting Format, built from the message lines.
MultipartMessage ComposeArfReport(const ReportJob& job, const wxArrayString& messageLines)
{
    // The escape character 0 keeps wxJoin from adding backslashes, so the lines are joined
    // unchanged.
    const std::string message(wxJoin(messageLines, '\n', 0).utf8_str());
    // The fields come from the trimmed message, which still has its whole header block in every
    // format.
    FeedbackFields fields = FeedbackFieldsFor(message, job.wsSourceIp, job.ownAddresses, job.wsMarker.utf8_string());
    fields.wsUserAgent = wxString::Format("Norvex/%d.%d.%d", job.iVersionMajor, job.iVersionMinor, job.iVersionBuild);
    return ComposeArf(HumanText(job), fields, messageLines);
}

// The preamble with the message attached whole, as a mail program forwards it.
MultipartMessage ComposeAttachedReport(const ReportJob& job, const wxArrayString& messageLines)
{
    MimePart human = TextPart(SplitMessageLines(HumanText(job)));
    human.lines.Add("");
    return ComposeMultipart("multipart/mixed", "This is a message in MIME format with the reported message attached.",
                            {human, MessagePart(messageLines, "attachment; filename=\"reported.eml\"")});
}

// The header block's lines: up to the first empty line.
size_t HeaderLineCount(const wxArrayString& lines)
{
    // The index of the empty line is also the count of lines before it: two header lines, an empty
    // one and a body give 2. Without an empty line the whole message counts as header.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].empty())
            return i;
    return lines.size();
}

size_t WireBytes(const wxString& wsLine)
{
    return wsLine.utf8_string().size() + 2;
}

// The flags are independent: an overlong line of plain ASCII sets only the second.
struct Encoding
{
    bool bUtf8 = false;           // characters outside ASCII
    bool bQuotedPrintable = false; // the body goes quoted-printable
};

// A non-null arf stands for either multipart shape, ARF or attached; its lines then replace the
// preamble, divider and message. With null, messageLines are written as the inline body.
std::string Compose(const ReportJob& job, const wxArrayString& messageLines, const MultipartMessage* arf,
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
    // Quoted-printable is tested first because its output is ASCII even when the charset is utf-8.
    // Plain ASCII needs no such header, as 7bit is MIME's default.
    if (encoding.bQuotedPrintable)
        headers.push_back("Content-Transfer-Encoding: quoted-printable");
    else if (encoding.bUtf8)
        headers.push_back("Content-Transfer-Encoding: 8bit");
    // Dated by the caller's time and not the clock, so both variants of one report carry the same
    // date.
    headers.push_back("Date: " + FormatMailDate(when));
    headers.push_back("Message-ID: " + MakeMessageId(when, job.wsFromAddress, job.wsHelo));
    headers.push_back("Organization: " + header(job.wsOrganization));
    if (job.bIncludeReportNmbr)
        headers.push_back("X-Report-No: " + job.wsReportNmbr);
    // This becomes the empty line that ends the header block, so it has to be pushed last.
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
    if (job.bHasPreamble)
    {
        bytes += std::string(kCrLf) + kCrLf;
        AddBodyLine(bytes, job.wsPreamble, encoding.bQuotedPrintable);
        // AddBodyLine has already ended the preamble's line, so this one leaves an empty line
        // after it.
        bytes += kCrLf;
    }
    if (job.bDivider)
        AddBodyLine(bytes, job.wsDivider, encoding.bQuotedPrintable);
    for (const wxString& wsLine : messageLines)
        AddBodyLine(bytes, wsLine, encoding.bQuotedPrintable);
    return bytes;
}
} // namespace

wxArrayString ReportedLines(const ReportJob& job, const wxArrayString& messageLines)
{
    // The header block and the empty line after it always go whole.
    const size_t nBodyStart = std::min(HeaderLineCount(messageLines) + 1, messageLines.size());
    wxArrayString lines;
    size_t nBytes = 0;
    // The body starts one past the empty line. With five header lines and no empty one, min(6, 5)
    // gives 5, so the loop stays in bounds and no body is left.
    for (size_t i = 0; i < nBodyStart; ++i)
    {
        lines.Add(messageLines[i]);
        nBytes += WireBytes(messageLines[i]);
    }
    // For the Headers shape i stays here, so the whole body is counted as cut below.
    size_t i = nBodyStart;
    if (job.format != ReportFormat::Headers)
        for (; i < messageLines.size(); ++i)
        {
            // The header bytes count towards the cap, and a cap of 0 means none. With a cap of 100
            // and 90 bytes so far, a line of 8 ASCII characters makes exactly 100 and stays, while
            // one of 9 makes 101 and ends the copy. Later lines are dropped even if they would
            // fit, so the kept text has no gaps.
            if (job.nOriginalCapBytes > 0 && nBytes + WireBytes(messageLines[i]) > job.nOriginalCapBytes)
                break;
            lines.Add(messageLines[i]);
            nBytes += WireBytes(messageLines[i]);
        }
    size_t nCut = 0;
    for (size_t j = i; j < messageLines.size(); ++j)
        nCut += WireBytes(messageLines[j]);
    // Zero means that no line was left out, so a message without a body gets no note even in the
    // Headers shape.
    if (nCut == 0)
        return lines;
    if (job.format == ReportFormat::Headers)
        lines.Add(wxString::Format(_("[The message's body (%zu bytes) is left out: only its headers are reported.]"),
                                   nCut));
    else
        lines.Add(wxString::Format(_("[%zu bytes of the message's body were cut here to keep the report under "
                                     "%zu bytes.]"),
                                   nCut, job.nOriginalCapBytes));
    return lines;
}

wxString ReportBodyText(const ReportJob& job, const wxArrayString& messageLines)
{
    if (job.format == ReportFormat::Arf || job.format == ReportFormat::Attached)
        return HumanText(job);
    wxString wsBody;
    // The two line feeds match the two empty lines that Compose puts before the preamble.
    if (job.bHasPreamble)
        wsBody << "\n\n" << job.wsPreamble << "\n";
    if (job.bDivider)
        wsBody << job.wsDivider << "\n";
    return wsBody + wxJoin(ReportedLines(job, messageLines), '\n', 0);
}

ComposedReport ComposeReport(const ReportJob& job, const wxArrayString& originalLines, const wxDateTime& when)
{
    // Trimming comes before the encoding checks, so characters or long lines in the cut part have
    // no effect on how the rest is sent.
    const wxArrayString messageLines = ReportedLines(job, originalLines);
    // Texts that are switched off are emptied, so they cannot force an encoding on a report that
    // does not carry them.
    const wxString wsPreamble = job.bHasPreamble ? job.wsPreamble : wxString();
    const wxString wsDivider = job.bDivider ? job.wsDivider : wxString();
    std::vector<wxString> texts = {job.wsHelo, job.wsFromName, job.wsFromAddress, job.wsBcc, job.wsOrganization,
                                   job.wsReportNmbr, job.wsTo, job.wsSubject, wsPreamble, wsDivider};
    // The note about the cut is among these lines, so a translated note outside ASCII is noticed
    // too.
    texts.insert(texts.end(), messageLines.begin(), messageLines.end());
    Encoding encoding;
    encoding.bUtf8 = NeedsUtf8(texts);

    ComposedReport report;
    report.b8Bit = encoding.bUtf8;
    if (job.format == ReportFormat::Arf || job.format == ReportFormat::Attached)
    {
        // A multipart report cannot be quoted-printable as a whole; its parts go as they are.
        const MultipartMessage multipart = job.format == ReportFormat::Arf
                                               ? ComposeArfReport(job, messageLines)
                                               : ComposeAttachedReport(job, messageLines);
        report.bytes = Compose(job, messageLines, &multipart, when, encoding);
        return report;
    }
    // No line goes longer than the wire allows.
    std::vector<wxString> body = {wsPreamble, wsDivider};
    body.insert(body.end(), messageLines.begin(), messageLines.end());
    // One overlong line puts the whole body into quoted-printable.
    encoding.bQuotedPrintable = HasOverlongLine(body);
    report.bytes = Compose(job, messageLines, nullptr, when, encoding);
    // Only raw UTF-8 needs a second variant; ASCII and quoted-printable bytes already suit a
    // server without 8-bit support. Compose runs again with nothing but the encoding changed.
    if (encoding.bUtf8 && !encoding.bQuotedPrintable)
    {
        encoding.bQuotedPrintable = true;
        report.bytes7Bit = Compose(job, messageLines, nullptr, when, encoding);
    }
    return report;
}
