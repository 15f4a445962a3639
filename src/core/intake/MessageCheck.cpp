#include "core/intake/MessageCheck.h"

#include <wx/intl.h>

namespace
{
// A field name: printable ASCII without the colon (RFC 5322 ftext).
bool IsFieldNameChar(char c)
{
    return c > ' ' && c < 127 && c != ':';
}
} // namespace

std::string WhyNotAMessage(std::string_view bytes)
{
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return std::string(_("it is empty").utf8_str());
    size_t i = 0;
    while (i < bytes.size() && IsFieldNameChar(bytes[i]))
        ++i;
    if (i == 0 || i >= bytes.size() || bytes[i] != ':')
        return std::string(_("it does not start with a header line").utf8_str());
    // Binary data has NUL bytes; a header block never does.
    size_t iHeadEnd = bytes.find("\n\n");
    const size_t iCrLfEnd = bytes.find("\r\n\r\n");
    if (iCrLfEnd < iHeadEnd)
        iHeadEnd = iCrLfEnd;
    if (bytes.substr(0, iHeadEnd).find('\0') != std::string_view::npos)
        return std::string(_("its header block holds binary data").utf8_str());
    return {};
}
