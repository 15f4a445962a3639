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
    bool bCertain = true; // decoded by the rules, not merely as far as it goes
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

// Damaged base64 as a forgiving reader takes it: padding ends a piece (padded
// pieces put together), what is not of the alphabet is passed over, a last
// lone character of a piece dropped.
std::string DecodeBase64AsFarAsItGoes(std::string_view encoded)
{
    std::string bytes;
    std::string piece;
    const auto decodePiece = [&]() {
        if (piece.size() % 4 == 1)
            piece.pop_back();
        std::string decoded;
        DecodeBase64(piece, &decoded);
        bytes += decoded;
        piece.clear();
    };
    for (const char c : encoded)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/')
            piece += c;
        else if (c == '=')
            decodePiece();
    decodePiece();
    return bytes;
}

// Damaged quoted-printable: each "=" with two hex digits is decoded, any other
// "=" kept.
std::string DecodeQuotedAsFarAsItGoes(std::string_view encoded)
{
    std::string bytes;
    for (size_t i = 0; i < encoded.size(); ++i)
    {
        std::string decoded;
        if (encoded[i] == '=' && i + 2 < encoded.size() && std::isxdigit(static_cast<unsigned char>(encoded[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(encoded[i + 2])) &&
            DecodeQuotedPrintable(encoded.substr(i, 3), &decoded))
        {
            bytes += decoded;
            i += 2;
        }
        else
            bytes += encoded[i];
    }
    return bytes;
}

// A line break with blanks after it, as header lines are folded: its length, or 0.
size_t FoldAt(std::string_view text, size_t pos)
{
    size_t end = pos;
    if (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    if (end == pos || end >= text.size() || (text[end] != ' ' && text[end] != '\t'))
        return 0;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return end - pos;
}

// The word that starts at text[start] ("=?"), or its range left empty. A strict
// reading takes only words that decode by the rules. A forgiving one also takes
// a word that a fold cuts, whose encoding is broken or unknown, decoding it as
// far as it goes, and marks it uncertain.
Word WordAt(std::string_view text, size_t start, bool bForgiving)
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
    std::string encoded;
    bool bFolded = false;
    while (end < text.size())
    {
        const size_t fold = bForgiving ? FoldAt(text, end) : 0;
        if (fold > 0)
        {
            bFolded = true;
            end += fold;
        }
        else if (IsWordChar(text[end]))
            encoded += text[end++];
        else
            break;
    }
    if (end + 1 >= text.size() || text[end] != '?' || text[end + 1] != '=')
        return word;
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
        if (!bDecoded && bForgiving)
            word.bytes = DecodeQuotedAsFarAsItGoes(spaced);
    }
    word.bCertain = bDecoded && !bFolded;
    if (!word.bCertain && !bForgiving)
        return word;
    if (!bDecoded)
        word.bytes = encoding == 'B' ? DecodeBase64AsFarAsItGoes(encoded) : encoding == 'Q' ? word.bytes : encoded;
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

std::vector<Word> WordsIn(std::string_view text, bool bForgiving)
{
    std::vector<Word> words;
    for (size_t pos = text.find("=?"); pos != std::string_view::npos;)
    {
        Word word = WordAt(text, pos, bForgiving);
        if (word.range.length == 0)
        {
            pos = text.find("=?", pos + 1);
            continue;
        }
        pos = text.find("=?", word.range.End());
        words.push_back(std::move(word));
    }
    return words;
}

// Whether words[i] and the word before it are one run: only blanks between.
bool FollowsOn(std::string_view text, const std::vector<Word>& words, size_t i)
{
    const size_t gap = words[i - 1].range.End();
    return OnlyBlanks(text.substr(gap, words[i].range.start - gap));
}
} // namespace

std::vector<EncodedWordRun> FindEncodedWords(std::string_view text)
{
    const std::vector<Word> words = WordsIn(text, false);

    // Words of one character set that follow one another are converted together:
    // a character may be split between them.
    std::vector<EncodedWordRun> runs;
    bool bRunOpen = false;
    for (size_t i = 0; i < words.size();)
    {
        size_t next = i + 1;
        std::string bytes = words[i].bytes;
        for (; next < words.size() && words[next].charset == words[i].charset && FollowsOn(text, words, next); ++next)
            bytes += words[next].bytes;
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

std::vector<EncodedWordRun> FindEncodedWordsForgivingly(std::string_view text)
{
    const std::vector<Word> words = WordsIn(text, true);
    std::vector<EncodedWordRun> runs;
    for (size_t i = 0; i < words.size();)
    {
        // Certain words of one character set that follow one another convert together.
        size_t next = i + 1;
        std::string bytes = words[i].bytes;
        for (; next < words.size() && words[i].bCertain && words[next].bCertain &&
               words[next].charset == words[i].charset && FollowsOn(text, words, next);
             ++next)
            bytes += words[next].bytes;
        std::string utf8;
        const bool bConverted = ToUtf8(bytes, words[i].charset, &utf8);
        // Addresses are ASCII in every character set we cannot read too.
        if (!bConverted)
            utf8 = Utf8OrLatin1(bytes);
        const bool bCertain = words[i].bCertain && bConverted;
        if (i > 0 && FollowsOn(text, words, i))
        {
            runs.back().range.length = words[next - 1].range.End() - runs.back().range.start;
            runs.back().text += utf8;
            runs.back().bCertain = runs.back().bCertain && bCertain;
        }
        else
            runs.push_back({{words[i].range.start, words[next - 1].range.End() - words[i].range.start}, utf8, bCertain});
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
