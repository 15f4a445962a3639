#include "core/text/EncodedWords.h"

#include "core/text/EncodedParts.h"
#include "core/text/TextDecoding.h"

#include <wx/base64.h>

#include <algorithm>
#include <cctype>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A character of a charset name or of encoded text: printable ASCII but for "?".
bool IsWordChar(char c)
{
    return c > ' ' && c < 0x7f && c != '?';
}

// One word as written, its text decoded to bytes of its character set.
struct Word
{
    ByteRange range;
    std::string charset; // lower case, without a language ("*en")
    std::string bytes;
};

bool DecodeBase64(std::string_view encoded, std::string* bytes)
{
    // Words without their padding are common; the padding is added back.
    std::string padded(encoded);
    if (padded.size() % 4 == 1)
        return false;
    padded.append((4 - padded.size() % 4) % 4, '=');
    const wxMemoryBuffer buffer = wxBase64Decode(padded.data(), padded.size(), wxBase64DecodeMode_Strict);
    if (buffer.IsEmpty() && !padded.empty())
        return false;
    bytes->assign(static_cast<const char*>(buffer.GetData()), buffer.GetDataLen());
    return true;
}

// The word that starts at text[start] ("=?"), or its range left empty.
Word WordAt(std::string_view text, size_t start)
{
    Word word{{start, 0}, {}, {}};
    size_t pos = start + 2;
    size_t end = pos;
    while (end < text.size() && IsWordChar(text[end]))
        ++end;
    if (end == pos || end + 2 >= text.size() || text[end] != '?' || text[end + 2] != '?')
        return word;
    const char encoding = static_cast<char>(std::toupper(static_cast<unsigned char>(text[end + 1])));
    std::string_view charset = text.substr(pos, end - pos);
    charset = charset.substr(0, charset.find('*'));
    pos = end + 3;
    end = pos;
    while (end < text.size() && IsWordChar(text[end]))
        ++end;
    if (end + 1 >= text.size() || text[end] != '?' || text[end + 1] != '=')
        return word;
    const std::string_view encoded = text.substr(pos, end - pos);
    bool bDecoded = false;
    if (encoding == 'B')
        bDecoded = DecodeBase64(encoded, &word.bytes);
    else if (encoding == 'Q')
    {
        // "_" is a space; written "=20", it stays one at the end of the word too.
        std::string spaced;
        for (const char c : encoded)
            spaced += c == '_' ? std::string_view("=20") : std::string_view(&c, 1);
        bDecoded = DecodeQuotedPrintable(spaced, &word.bytes);
    }
    if (!bDecoded)
        return word;
    word.charset.resize(charset.size());
    std::transform(charset.begin(), charset.end(), word.charset.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    word.range.length = end + 2 - start;
    return word;
}

bool OnlyBlanks(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), IsBlank);
}
} // namespace

std::vector<EncodedWordRun> FindEncodedWords(std::string_view text)
{
    std::vector<Word> words;
    for (size_t pos = text.find("=?"); pos != std::string_view::npos;)
    {
        Word word = WordAt(text, pos);
        if (word.range.length == 0)
        {
            pos = text.find("=?", pos + 1);
            continue;
        }
        pos = text.find("=?", word.range.End());
        words.push_back(std::move(word));
    }

    // Words of one character set that follow one another are converted together:
    // a character may be split between them.
    std::vector<EncodedWordRun> runs;
    bool bRunOpen = false;
    for (size_t i = 0; i < words.size();)
    {
        size_t next = i + 1;
        std::string bytes = words[i].bytes;
        for (; next < words.size() && words[next].charset == words[i].charset; ++next)
        {
            const size_t gap = words[next - 1].range.End();
            if (!OnlyBlanks(text.substr(gap, words[next].range.start - gap)))
                break;
            bytes += words[next].bytes;
        }
        std::string utf8;
        if (!ToUtf8(bytes, words[i].charset, &utf8))
            bRunOpen = false;
        else
        {
            const size_t gap = bRunOpen ? runs.back().range.End() : 0;
            if (bRunOpen && OnlyBlanks(text.substr(gap, words[i].range.start - gap)))
            {
                runs.back().range.length = words[next - 1].range.End() - runs.back().range.start;
                runs.back().text += utf8;
            }
            else
                runs.push_back({{words[i].range.start, words[next - 1].range.End() - words[i].range.start}, utf8});
            bRunOpen = true;
        }
        i = next;
    }
    return runs;
}

std::string EncodeWords(std::string_view utf8)
{
    // 45 bytes make 60 characters of base64, 72 with the word's frame.
    constexpr size_t kChunk = 45;
    std::string words;
    size_t pos = 0;
    while (pos < utf8.size())
    {
        size_t end = std::min(pos + kChunk, utf8.size());
        // Back off to the start of a character (never past the chunk's first byte).
        while (end < utf8.size() && end > pos + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        if (!words.empty())
            words += ' ';
        words += "=?UTF-8?B?" + wxBase64Encode(utf8.data() + pos, end - pos).ToStdString() + "?=";
        pos = end;
    }
    return words;
}
