#include "core/text/MailHeaders.h"

#include "core/text/TextLines.h"

namespace
{
// A header name: printable characters other than the colon, then the colon.
size_t NameLength(std::string_view line)
{
    for (size_t i = 0; i < line.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == ':')
            return i;
        if (c <= ' ' || c >= 127)
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

// The line that starts at `start`, and where the next one starts.
TextLine LineAt(std::string_view text, size_t start, size_t* next)
{
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
    {
        *next = std::string_view::npos;
        return {start, text.size() - start};
    }
    *next = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    return {start, end - start};
}
} // namespace

// Line by line up to the empty line only, so that reading the headers of many
// parts of a long message never reads its bodies.
HeaderBlock ReadHeaderBlock(std::string_view text, size_t from, size_t iFirstLine)
{
    HeaderBlock block;
    block.bodyStart = text.size();
    size_t iLine = iFirstLine;
    size_t next = from;
    MailHeader* open = nullptr; // the header that a folded line continues
    while (next != std::string_view::npos && next <= text.size())
    {
        const TextLine line = LineAt(text, next, &next);
        const std::string_view content = text.substr(line.start, line.length);
        if (content.empty() && block.headers.empty() && next != std::string_view::npos)
        {
            ++iLine; // blank lines pasted ahead of the headers
            continue;
        }
        if (content.empty())
        {
            block.bodyStart = next == std::string_view::npos ? text.size() : next;
            break;
        }
        if (open && IsContinuation(content))
        {
            open->whole.length = line.End() - open->whole.start;
            open->value.length = line.End() - open->value.start;
        }
        else if (const size_t iName = NameLength(content); iName != 0 && iName != std::string_view::npos)
        {
            MailHeader header;
            header.name = content.substr(0, iName);
            header.iLine = iLine;
            header.whole = {line.start, line.length};
            header.value = {line.start + iName + 1, line.length - iName - 1};
            block.headers.push_back(header);
            open = &block.headers.back();
        }
        else
        {
            open = nullptr; // neither a header nor a folded line (an mbox "From " line)
        }
        ++iLine;
        if (next == text.size())
            break;
    }
    return block;
}

std::string UnfoldedValue(std::string_view text, const MailHeader& header)
{
    std::string value;
    for (char c : text.substr(header.value.start, header.value.length))
        if (c != '\r' && c != '\n')
            value += c;
    const size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}
