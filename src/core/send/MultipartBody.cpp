#include "core/send/MultipartBody.h"

#include <random>

namespace
{
bool IsAscii(const wxArrayString& lines)
{
    for (const wxString& line : lines)
        for (wxUniChar c : line)
            if (c.GetValue() > 0x7F)
                return false;
    return true;
}

bool AnyHolds(const std::vector<MimePart>& parts, const wxString& wsBoundary)
{
    for (const MimePart& part : parts)
        for (const wxString& line : part.lines)
            if (line.Contains(wsBoundary))
                return true;
    return false;
}

wxString NewBoundary()
{
    std::random_device device;
    std::mt19937_64 generator((static_cast<unsigned long long>(device()) << 32) ^ device());
    return wxString::Format("=_norvex_%016llx", static_cast<unsigned long long>(generator()));
}
} // namespace

MultipartMessage ComposeMultipart(const wxString& wsType, const wxString& wsPreface,
                                  const std::vector<MimePart>& parts)
{
    wxString wsBoundary = NewBoundary();
    while (AnyHolds(parts, wsBoundary))
        wsBoundary = NewBoundary();

    MultipartMessage message;
    message.wsContentType = wsType + "; boundary=\"" + wsBoundary + "\"";
    message.lines.Add(wsPreface);
    message.lines.Add("");
    for (const MimePart& part : parts)
    {
        message.lines.Add("--" + wsBoundary);
        WX_APPEND_ARRAY(message.lines, part.headers);
        message.lines.Add("");
        WX_APPEND_ARRAY(message.lines, part.lines);
    }
    message.lines.Add("--" + wsBoundary + "--");
    return message;
}

MimePart TextPart(const wxArrayString& lines)
{
    const bool bAscii = IsAscii(lines);
    MimePart part;
    part.headers.Add(wxString("Content-Type: text/plain; charset=") + (bAscii ? "us-ascii" : "utf-8"));
    part.headers.Add(wxString("Content-Transfer-Encoding: ") + (bAscii ? "7bit" : "8bit"));
    part.lines = lines;
    return part;
}

MimePart MessagePart(const wxArrayString& original, const wxString& wsDisposition)
{
    MimePart part;
    part.lines = original;
    if (!part.lines.empty() && part.lines[0].StartsWith("From "))
        part.lines.RemoveAt(0);
    part.headers.Add("Content-Type: message/rfc822");
    part.headers.Add("Content-Disposition: " + wsDisposition);
    part.headers.Add(wxString("Content-Transfer-Encoding: ") + (IsAscii(part.lines) ? "7bit" : "8bit"));
    return part;
}
