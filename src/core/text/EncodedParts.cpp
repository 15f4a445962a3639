#include "core/text/EncodedParts.h"

#include "core/text/TextDecoding.h"

#include <wx/base64.h>

#include <algorithm>
#include <cctype>

namespace
{
// Attached messages inside attached messages stop here.
constexpr int kMaxDepth = 16;

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One parameter of a Content-Type value: where its value is written (quotes
// excluded), or npos.
ByteRange ParameterValue(std::string_view value, std::string_view name)
{
    size_t pos = value.find(';');
    while (pos != std::string_view::npos)
    {
        size_t start = value.find_first_not_of(" \t\r\n", pos + 1);
        if (start == std::string_view::npos)
            break;
        const size_t equals = value.find('=', start);
        if (equals == std::string_view::npos)
            break;
        std::string_view key = value.substr(start, equals - start);
        key = key.substr(0, key.find_last_not_of(" \t\r\n") + 1);
        size_t valueStart = equals + 1;
        size_t valueEnd;
        if (valueStart < value.size() && value[valueStart] == '"')
        {
            ++valueStart;
            valueEnd = value.find('"', valueStart);
            if (valueEnd == std::string_view::npos)
                valueEnd = value.size();
        }
        else
        {
            valueEnd = value.find_first_of("; \t\r\n", valueStart);
            if (valueEnd == std::string_view::npos)
                valueEnd = value.size();
        }
        if (Lower(key) == name)
            return {valueStart, valueEnd - valueStart};
        pos = value.find(';', valueEnd);
    }
    return {std::string_view::npos, 0};
}

struct Entity
{
    size_t start;         // its first header line
    size_t end;           // the end of its body
    size_t iLine;         // the line it starts on
    bool bDefaultMessage; // without a Content-Type it is message/rfc822 (inside multipart/digest)
};

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

class PartWalker
{
public:
    // Without holdsAddress, no part is decoded; visit (when given) sees each header block.
    PartWalker(std::string_view message, const std::function<bool(std::string_view)>& holdsAddress,
               const std::function<void(const HeaderBlock&)>& visit = nullptr)
        : m_text(message), m_holdsAddress(holdsAddress), m_visit(visit)
    {
    }

    void Walk(const Entity& entity, int iDepth)
    {
        if (iDepth > kMaxDepth)
            return;
        const std::string_view view = m_text.substr(0, entity.end);
        const HeaderBlock block = ReadHeaderBlock(view, entity.start, entity.iLine);
        if (m_visit)
            m_visit(block);
        const MailHeader* contentType = Find(block, "content-type");
        const MailHeader* encoding = Find(block, "content-transfer-encoding");
        const std::string_view ctValue =
            contentType ? view.substr(contentType->value.start, contentType->value.length) : std::string_view();
        const std::string type = Lower(Trimmed(ctValue.substr(0, ctValue.find(';'))));
        const size_t bodyStart = std::min(block.bodyStart, entity.end);
        const size_t iBodyLine = entity.iLine + LinesIn(entity.start, bodyStart);

        if (type.rfind("multipart/", 0) == 0)
        {
            const ByteRange boundary = ParameterValue(ctValue, "boundary");
            if (boundary.start != std::string_view::npos && boundary.length > 0)
                WalkMultipart(std::string(ctValue.substr(boundary.start, boundary.length)), bodyStart, iBodyLine,
                              entity.end, type == "multipart/digest", iDepth);
            return;
        }
        if (type == "message/rfc822" || (type.empty() && entity.bDefaultMessage))
        {
            Walk({bodyStart, entity.end, iBodyLine, false}, iDepth + 1);
            return;
        }
        if (!m_holdsAddress || !(type.empty() || type.rfind("text/", 0) == 0) || !encoding)
            return;
        const std::string cte = Lower(Trimmed(view.substr(encoding->value.start, encoding->value.length)));
        if (cte != "base64" && cte != "quoted-printable")
            return;
        const ByteRange charset = ParameterValue(ctValue, "charset");
        const std::string charsetName =
            charset.start == std::string_view::npos ? std::string() : std::string(ctValue.substr(charset.start, charset.length));
        const std::string_view body = view.substr(bodyStart, entity.end - bodyStart);
        const EncodedPartNote note{PartOutcome::Undecodable, entity.iLine, cte, charsetName};

        std::string decoded;
        if (cte == "base64")
        {
            const wxMemoryBuffer buffer = wxBase64Decode(body.data(), body.size(), wxBase64DecodeMode_SkipWS);
            if (buffer.IsEmpty() && !Trimmed(body).empty())
            {
                m_plan.notes.push_back(note);
                return;
            }
            decoded.assign(static_cast<const char*>(buffer.GetData()), buffer.GetDataLen());
        }
        else if (!DecodeQuotedPrintable(body, &decoded))
        {
            m_plan.notes.push_back(note);
            return;
        }
        std::string utf8;
        if (!ToUtf8(decoded, charsetName, &utf8))
        {
            // Addresses are ASCII in every character set we could not read either.
            if (m_holdsAddress(decoded))
                m_plan.notes.push_back({PartOutcome::UnknownCharset, entity.iLine, cte, charsetName});
            return;
        }
        if (!m_holdsAddress(utf8))
            return;

        const bool b8bit = std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        TextEdits edits;
        edits.push_back({encoding->value, b8bit ? " 8bit" : " 7bit"});
        if (charset.start != std::string_view::npos)
            edits.push_back({{contentType->value.start + charset.start, charset.length}, "utf-8"});
        else if (contentType && b8bit)
            edits.push_back({{contentType->value.End(), 0}, "; charset=utf-8"});
        edits.push_back({{bodyStart, entity.end - bodyStart}, utf8});
        std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) { return a.range.start < b.range.start; });
        m_plan.edits.insert(m_plan.edits.end(), edits.begin(), edits.end());
        m_plan.notes.push_back({PartOutcome::Decoded, entity.iLine, cte, charsetName});
    }

    EncodedPartPlan Take() { return std::move(m_plan); }

private:
    static const MailHeader* Find(const HeaderBlock& block, std::string_view name)
    {
        for (const MailHeader& header : block.headers)
            if (Lower(header.name) == name)
                return &header;
        return nullptr;
    }

    size_t LinesIn(size_t start, size_t end) const
    {
        size_t iLines = 0;
        for (size_t pos = start; pos < end; ++pos)
            if (m_text[pos] == '\n' || (m_text[pos] == '\r' && (pos + 1 >= m_text.size() || m_text[pos + 1] != '\n')))
                ++iLines;
        return iLines;
    }

    // The parts between the delimiter lines "--boundary"; "--boundary--" closes.
    // A part's body ends before the line break that precedes the next delimiter.
    void WalkMultipart(const std::string& boundary, size_t start, size_t iLine, size_t end, bool bDigest, int iDepth)
    {
        const std::string delimiter = "--" + boundary;
        size_t partStart = std::string_view::npos;
        size_t iPartLine = 0;
        size_t pos = start;
        while (pos < end)
        {
            size_t lineEnd = m_text.find_first_of("\r\n", pos);
            if (lineEnd == std::string_view::npos || lineEnd > end)
                lineEnd = end;
            size_t next = lineEnd;
            if (next < end)
                next += (m_text[next] == '\r' && next + 1 < end && m_text[next + 1] == '\n') ? 2 : 1;
            const std::string_view line = m_text.substr(pos, lineEnd - pos);
            if (line.compare(0, delimiter.size(), delimiter) == 0)
            {
                const std::string_view rest = Trimmed(line.substr(delimiter.size()));
                if (rest.empty() || rest == "--")
                {
                    if (partStart != std::string_view::npos)
                        Walk({partStart, LineBreakBefore(pos, partStart), iPartLine, bDigest}, iDepth + 1);
                    if (rest == "--")
                        return;
                    partStart = next;
                    iPartLine = iLine + 1;
                }
            }
            pos = next;
            ++iLine;
            if (lineEnd == end)
                break;
        }
        // An unclosed last part runs to the end.
        if (partStart != std::string_view::npos && partStart < end)
            Walk({partStart, end, iPartLine, bDigest}, iDepth + 1);
    }

    size_t LineBreakBefore(size_t pos, size_t floor) const
    {
        if (pos > floor && m_text[pos - 1] == '\n')
            --pos;
        if (pos > floor && m_text[pos - 1] == '\r')
            --pos;
        return pos;
    }

    std::string_view m_text;
    const std::function<bool(std::string_view)> m_holdsAddress;
    const std::function<void(const HeaderBlock&)> m_visit;
    EncodedPartPlan m_plan;
};
} // namespace

bool DecodeQuotedPrintable(std::string_view text, std::string* decoded)
{
    decoded->clear();
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t lineEnd = text.find_first_of("\r\n", pos);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(pos, lineEnd - pos);
        // Blanks at the end of an encoded line were added in transport.
        line = line.substr(0, line.find_last_not_of(" \t") + 1);
        const bool bSoftBreak = !line.empty() && line.back() == '=';
        if (bSoftBreak)
            line.remove_suffix(1);
        for (size_t i = 0; i < line.size(); ++i)
        {
            if (line[i] != '=')
            {
                *decoded += line[i];
                continue;
            }
            if (i + 2 >= line.size())
                return false;
            const int hi = HexValue(line[i + 1]);
            const int lo = HexValue(line[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            *decoded += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (lineEnd == text.size())
            break;
        const size_t next = lineEnd + (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n' ? 2 : 1);
        if (!bSoftBreak)
            decoded->append(text.substr(lineEnd, next - lineEnd));
        pos = next;
    }
    return true;
}

EncodedPartPlan PlanEncodedPartDecoding(std::string_view message,
                                        const std::function<bool(std::string_view)>& holdsAddress)
{
    PartWalker walker(message, holdsAddress);
    walker.Walk({0, message.size(), 0, false}, 0);
    return walker.Take();
}

void ForEachHeaderBlock(std::string_view message, const std::function<void(const HeaderBlock&)>& visit)
{
    PartWalker walker(message, nullptr, visit);
    walker.Walk({0, message.size(), 0, false}, 0);
}
