#include "core/send/ReportText.h"

#include "core/text/TextLines.h"

#include <string_view>

#include <ctime>
#include <random>

wxArrayString SplitRecipients(const wxString& wsTo, bool bMultiple)
{
    wxArrayString recipients;
    if (!bMultiple)
    {
        recipients.Add(wsTo);
        return recipients;
    }
    // Separators at the very end add no pieces.
    const size_t iLast = wsTo.find_last_not_of(';');
    if (iLast == wxString::npos)
        return recipients;
    const wxString wsText = wsTo.substr(0, iLast + 1);
    size_t start = 0;
    for (;;)
    {
        const size_t sep = wsText.find(';', start);
        recipients.Add(wsText.substr(start, sep == wxString::npos ? wxString::npos : sep - start));
        if (sep == wxString::npos)
            break;
        start = sep + 1;
    }
    return recipients;
}

wxArrayString SplitMessageLines(const wxString& wsText)
{
    wxArrayString lines;
    if (wsText.empty())
        return lines;
    wxString wsLine;
    for (wxString::const_iterator it = wsText.begin(); it != wsText.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c == '\r' || c == '\n')
        {
            lines.Add(wsLine);
            wsLine.clear();
            if (c == '\r' && it + 1 != wsText.end() && *(it + 1) == '\n')
                ++it;
        }
        else
            wsLine += c;
    }
    lines.Add(wsLine);
    return lines;
}

wxString DotStuff(const wxString& wsLine)
{
    return wsLine.StartsWith(".") ? "." + wsLine : wsLine;
}

wxString FormatMailDate(const wxDateTime& when)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const time_t tTicks = when.GetTicks();
    struct tm tm;
    localtime_r(&tTicks, &tm);
    const long lOffsetMin = tm.tm_gmtoff / 60;
    const long lAbs = lOffsetMin < 0 ? -lOffsetMin : lOffsetMin;
    return wxString::Format("%s, %d %s %d %02d:%02d:%02d %c%02ld%02ld", kDays[tm.tm_wday], tm.tm_mday,
                            kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec,
                            lOffsetMin < 0 ? '-' : '+', lAbs / 60, lAbs % 60);
}

wxString MakeMessageId(const wxDateTime& when, const wxString& wsFromAddress,
                       const wxString& wsFallbackDomain)
{
    wxString wsDomain = wsFromAddress.AfterLast('@');
    if (!wsFromAddress.Contains("@") || wsDomain.empty())
        wsDomain = wsFallbackDomain;
    std::random_device device;
    std::mt19937_64 generator((static_cast<unsigned long long>(device()) << 32) ^ device());
    return wxString::Format("<%s.%016llx@%s>", when.Format("%Y%m%d%H%M%S", wxDateTime::UTC),
                            static_cast<unsigned long long>(generator()), wsDomain);
}

bool NeedsUtf8(const std::vector<wxString>& texts)
{
    for (const wxString& ws : texts)
        for (wxUniChar c : ws)
            if (c.GetValue() > 0x7F)
                return true;
    return false;
}

bool HasOverlongLine(const std::vector<wxString>& texts)
{
    // 998 octets a line at most on the wire; one more may come from the
    // transparency period.
    constexpr size_t kMostOctets = 997;
    for (const wxString& ws : texts)
    {
        const wxScopedCharBuffer utf8 = ws.utf8_str();
        for (const TextLine& line : SplitLines(std::string_view(utf8.data(), utf8.length())))
            if (line.length > kMostOctets)
                return true;
    }
    return false;
}

wxString FindLineBreak(const std::vector<NamedValue>& values)
{
    for (const NamedValue& v : values)
        if (v.wsValue.find_first_of("\r\n") != wxString::npos)
            return v.wsName;
    return wxString();
}

unsigned short SmtpPortOf(const wxString& wsPort)
{
    unsigned long ulPort = 0;
    if (!wsPort.ToULong(&ulPort) || ulPort < 1 || ulPort > 65535)
        return 25;
    return static_cast<unsigned short>(ulPort);
}
