#include "core/send/ArfReport.h"

#include "core/text/MailHeaders.h"
#include "core/text/ReceivedChain.h"
#include "core/send/ReportText.h"

#include <wx/datetime.h>

namespace
{
wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

// The address in a header value or "for" part ("<a@b.example>" or bare), if
// it may be told to the abuse desk.
wxString Disclosable(std::string text, const std::vector<OwnAddress>& own, std::string_view marker)
{
    if (text.size() >= 2 && text.front() == '<' && text.back() == '>')
        text = text.substr(1, text.size() - 2);
    const OwnAddressList parsed = ParseOwnAddresses(text);
    if (parsed.addresses.size() != 1 || !parsed.refused.empty() || text.find(marker) != std::string::npos ||
        !FindOwnAddresses(text, own).empty())
        return wxString();
    return FromUtf8(text);
}

} // namespace

FeedbackFields FeedbackFieldsFor(std::string_view message, const wxString& wsSourceIp,
                                 const std::vector<OwnAddress>& own, std::string_view marker)
{
    FeedbackFields fields;
    const std::string sourceIp(wsSourceIp.utf8_str());
    const std::optional<IpAddress> source = ParseIpAddress(sourceIp);
    if (source)
        fields.wsSourceIp = FromUtf8(source->ToString());

    for (const MailHeader& header : ReadHeaderBlock(message).headers)
        if (wxString::FromUTF8(header.name.data(), header.name.size()).IsSameAs("Return-Path", false))
        {
            fields.wsMailFrom = Disclosable(UnfoldedValue(message, header), own, marker);
            break;
        }

    if (!source)
        return fields;
    for (const ReceivedHop& hop : ReadReceivedHops(message))
    {
        if (!hop.address || !(*hop.address == *source))
            continue;
        const std::string_view header = message.substr(hop.header.start, hop.header.length);
        wxDateTime when;
        const wxString wsDate = FromUtf8(ReceivedDate(header));
        wxString::const_iterator end;
        if (when.ParseRfc822Date(wsDate, &end))
            fields.wsArrivalDate = FormatMailDate(when);
        const wxString wsFor = Disclosable(ReceivedFor(header), own, marker);
        if (!wsFor.empty())
            fields.rcptTo.Add(wsFor);
        break;
    }
    return fields;
}

ArfMessage ComposeArf(const wxString& wsHumanText, const FeedbackFields& fields, const wxArrayString& original)
{
    wxArrayString feedback;
    feedback.Add("Feedback-Type: abuse");
    feedback.Add("User-Agent: " + fields.wsUserAgent);
    feedback.Add("Version: 1");
    if (!fields.wsMailFrom.empty())
        feedback.Add("Original-Mail-From: <" + fields.wsMailFrom + ">");
    for (const wxString& wsRcpt : fields.rcptTo)
        feedback.Add("Original-Rcpt-To: <" + wsRcpt + ">");
    if (!fields.wsArrivalDate.empty())
        feedback.Add("Arrival-Date: " + fields.wsArrivalDate);
    if (!fields.wsSourceIp.empty())
        feedback.Add("Source-IP: " + fields.wsSourceIp);

    MimePart human = TextPart(SplitMessageLines(wsHumanText));
    human.lines.Add("");
    MimePart report;
    report.headers.Add("Content-Type: message/feedback-report");
    report.lines = feedback;
    report.lines.Add("");
    // The line break before a boundary belongs to the boundary: the original
    // keeps exactly its own lines.
    return ComposeMultipart("multipart/report; report-type=feedback-report",
                            "This is an abuse report in the Abuse Reporting Format (RFC 5965).",
                            {human, report, MessagePart(original, "inline")});
}
