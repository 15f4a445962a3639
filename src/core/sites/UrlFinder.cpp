#include "core/sites/UrlFinder.h"

#include "core/sites/HostForms.h"
#include "core/sites/UrlText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
bool IsAlnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Characters that end a URL written in running text.
bool EndsUrl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7f || std::strchr("<>\"'`{}|\\^", c) != nullptr;
}

// The end of the URL starting at i: trailing punctuation of the sentence and
// a closing bracket that does not close one of the URL's own are left out.
size_t UrlEnd(std::string_view text, size_t i)
{
    size_t end = i;
    while (end < text.size() && !EndsUrl(text[end]))
        ++end;
    while (end > i)
    {
        const char last = text[end - 1];
        if (std::strchr(".,;:!?*", last))
        {
            --end;
            continue;
        }
        if (last == ')' || last == ']')
        {
            const char open = last == ')' ? '(' : '[';
            int depth = 0;
            for (size_t k = i; k < end; ++k)
                depth += text[k] == open ? 1 : text[k] == last ? -1 : 0;
            if (depth < 0)
            {
                --end;
                continue;
            }
        }
        break;
    }
    return end;
}

// Where a URL starts at i, and how long its scheme prefix is ("www." has none).
size_t SchemeLength(std::string_view text, size_t i)
{
    if (i > 0 && (IsAlnum(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == '/' || text[i - 1] == '-'))
        return std::string_view::npos;
    if (StartsWithNoCase(text, i, "http://"))
        return 7;
    if (StartsWithNoCase(text, i, "https://"))
        return 8;
    if (StartsWithNoCase(text, i, "www.") && i + 4 < text.size() && IsAlnum(text[i + 4]))
        return 0;
    return std::string_view::npos;
}

bool IsHostChar(char c)
{
    return IsAlnum(c) || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// A name written with defanged dots and no scheme, e.g. "bagon[.]la":
// passed on as "http://bagon.la". Those inside a URL were found with it.
bool FindDefangedNames(std::string_view text, const UrlSink& sink)
{
    constexpr size_t nForms = std::tuple_size<decltype(kDefangedDots)>::value;
    // Each form's next place, looked for again only once passed: one pass over the text.
    size_t next[nForms];
    for (size_t f = 0; f < nForms; ++f)
        next[f] = text.find(kDefangedDots[f]);
    size_t searchFrom = 0;
    while (true)
    {
        size_t dot = std::string_view::npos;
        for (size_t f = 0; f < nForms; ++f)
        {
            if (next[f] != std::string_view::npos && next[f] < searchFrom)
                next[f] = text.find(kDefangedDots[f], searchFrom);
            dot = std::min(dot, next[f]);
        }
        if (dot == std::string_view::npos)
            return true;
        size_t start = dot;
        while (start > 0 && IsHostChar(text[start - 1]))
            --start;
        size_t end = dot;
        while (end < text.size())
        {
            if (const size_t n = DefangedDotAt(text, end))
                end += n;
            else if (IsHostChar(text[end]))
                ++end;
            else
                break;
        }
        searchFrom = end;
        const bool bInsideSomething = start > 0 && std::strchr("/@:", text[start - 1]);
        std::string host;
        for (size_t k = start; k < end;)
            if (const size_t n = DefangedDotAt(text, k))
            {
                host += '.';
                k += n;
            }
            else
                host += text[k++];
        while (!host.empty() && (host.back() == '.' || host.back() == '-'))
            host.pop_back();
        const size_t lastDot = host.rfind('.');
        if (bInsideSomething || start == dot || lastDot == std::string::npos || lastDot + 1 == host.size() ||
            std::isdigit(static_cast<unsigned char>(host[lastDot + 1])))
            continue;
        if (!sink("http://" + host))
            return false;
    }
}

// Undoes the character references an attribute value may hold.
std::string HtmlUnescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '&')
        {
            out += text[i];
            continue;
        }
        const size_t semi = text.find(';', i);
        if (semi == std::string_view::npos || semi - i > 10)
        {
            out += '&';
            continue;
        }
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        unsigned long code = 0;
        if (name == "amp")
            code = '&';
        else if (name == "quot")
            code = '"';
        else if (name == "apos")
            code = '\'';
        else if (name == "lt")
            code = '<';
        else if (name == "gt")
            code = '>';
        else if (name.size() > 1 && name[0] == '#')
        {
            const bool bHex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(bHex ? 2 : 1));
            char* pEnd = nullptr;
            code = digits.empty() ? 0 : std::strtoul(digits.c_str(), &pEnd, bHex ? 16 : 10);
            if (!pEnd || *pEnd != '\0')
                code = 0;
        }
        if (code == 0 || code > 0x10ffff)
        {
            out += '&';
            continue;
        }
        // UTF-8 of the character.
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
        else
        {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
        i = semi;
    }
    return out;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

struct Tag
{
    std::string name;      // lower case, "/a" for an end tag
    std::string linkTarget; // href of a and area, action of form
    size_t end = 0;        // just past '>'
};

// Reads the tag starting at '<' (text[i]); its attributes' values unescaped.
Tag ReadTag(std::string_view text, size_t i)
{
    Tag tag;
    size_t k = i + 1;
    const size_t nameStart = k;
    while (k < text.size() && !IsSpace(text[k]) && text[k] != '>' && !(text[k] == '/' && k > nameStart))
        ++k;
    tag.name = LowerAscii(text.substr(nameStart, k - nameStart));
    const char* szLinkAttribute = tag.name == "a" || tag.name == "area" ? "href" : tag.name == "form" ? "action" : "";
    while (k < text.size() && text[k] != '>')
    {
        if (IsSpace(text[k]) || text[k] == '/')
        {
            ++k;
            continue;
        }
        const size_t attrStart = k;
        while (k < text.size() && !IsSpace(text[k]) && text[k] != '=' && text[k] != '>')
            ++k;
        const std::string attribute = LowerAscii(text.substr(attrStart, k - attrStart));
        while (k < text.size() && IsSpace(text[k]))
            ++k;
        if (k >= text.size() || text[k] != '=')
            continue;
        ++k;
        while (k < text.size() && IsSpace(text[k]))
            ++k;
        std::string_view value;
        if (k < text.size() && (text[k] == '"' || text[k] == '\''))
        {
            const size_t close = text.find(text[k], k + 1);
            const size_t valueEnd = close == std::string_view::npos ? text.size() : close;
            value = text.substr(k + 1, valueEnd - k - 1);
            k = valueEnd + 1;
        }
        else
        {
            const size_t valueStart = k;
            while (k < text.size() && !IsSpace(text[k]) && text[k] != '>')
                ++k;
            value = text.substr(valueStart, k - valueStart);
        }
        if (attribute == szLinkAttribute && tag.linkTarget.empty())
            tag.linkTarget = HtmlUnescaped(value);
    }
    tag.end = k < text.size() ? k + 1 : text.size();
    return tag;
}

// The end of an element whose content is not text (script, style, a comment).
size_t SkipContent(std::string_view text, size_t from, std::string_view closing)
{
    for (size_t k = from; k < text.size(); ++k)
        if (text[k] == '<' && StartsWithNoCase(text, k, closing))
        {
            const size_t gt = text.find('>', k);
            return gt == std::string_view::npos ? text.size() : gt + 1;
        }
    return text.size();
}

std::string Trimmed(std::string_view text)
{
    size_t start = 0, end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= ' ')
        ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(start, end - start));
}
} // namespace

void FindUrlsInPlainText(std::string_view original, const UrlSink& sink)
{
    if (!FindDefangedNames(original, sink))
        return;
    const std::string refanged = RefangText(original);
    const std::string_view text = refanged;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c != 'h' && c != 'H' && c != 'w' && c != 'W')
            continue;
        const size_t nScheme = SchemeLength(text, i);
        if (nScheme == std::string_view::npos)
            continue;
        const size_t end = UrlEnd(text, i);
        if (end <= i + nScheme + (nScheme == 0 ? 4 : 0))
            continue;
        std::string url(text.substr(i, end - i));
        if (nScheme == 0)
            url.insert(0, "http://");
        if (!sink(std::move(url)))
            return;
        i = end - 1;
    }
}

void FindUrlsInHtml(std::string_view html, const UrlSink& sink)
{
    // What a reader sees outside links is searched as text; a link's own text
    // is passed over, since only its target is where it leads.
    std::string visible;
    bool bInLink = false;
    bool bGoOn = true;
    for (size_t i = 0; i < html.size() && bGoOn;)
    {
        if (html[i] != '<')
        {
            const size_t next = std::min(html.find('<', i), html.size());
            if (!bInLink)
                visible.append(html.substr(i, next - i));
            i = next;
            continue;
        }
        if (StartsWithNoCase(html, i, "<!--"))
        {
            const size_t close = html.find("-->", i + 4);
            i = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        const Tag tag = ReadTag(html, i);
        visible += ' ';
        i = tag.end;
        if (tag.name == "script" || tag.name == "style")
            i = SkipContent(html, i, "</" + tag.name);
        else if (tag.name == "a")
            bInLink = true;
        else if (tag.name == "/a")
            bInLink = false;
        const std::string target = Trimmed(tag.linkTarget);
        if (target.empty())
            continue;
        const std::string refanged = RefangText(target);
        UrlParts parts;
        if (SplitUrl(refanged, parts) && (parts.scheme == "http" || parts.scheme == "https"))
            bGoOn = sink(refanged);
        else if (StartsWithNoCase(refanged, 0, "www."))
            bGoOn = sink("http://" + refanged);
    }
    if (bGoOn)
        FindUrlsInPlainText(HtmlUnescaped(visible), sink);
}

bool SplitUrl(std::string_view url, UrlParts& parts)
{
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0 || colon > 10)
        return false;
    for (size_t k = 0; k < colon; ++k)
        if (!IsAlnum(url[k]) && url[k] != '+' && url[k] != '-' && url[k] != '.')
            return false;
    parts.scheme = LowerAscii(url.substr(0, colon));
    const size_t authorityStart = colon + 3;
    size_t authorityEnd = url.find_first_of("/?#\\", authorityStart);
    if (authorityEnd == std::string_view::npos)
        authorityEnd = url.size();
    std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[')
    {
        const size_t close = authority.find(']');
        authority = authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1);
    }
    else
    {
        const size_t portColon = authority.rfind(':');
        if (portColon != std::string_view::npos)
            authority = authority.substr(0, portColon);
    }
    parts.host = std::string(authority);
    parts.rest = std::string(url.substr(authorityEnd));
    return true;
}
