/*
 * Cuts an mbox that arrives in pieces of any size into messages, holding one message at a time.
 * Feed joins the pieces into lines, TakeLine decides whether a line separates messages or belongs
 * to one, and EndMessage checks the gathered text and hands it to the sink. Finish must follow the
 * last Feed, since the last message has no separator after it. Offsets and lengths count the bytes
 * as stored, before unquoting, so that ReadMessageAt can fetch the same message from the file
 * later.
 */
#include "core/intake/MboxSplitter.h"

#include "core/intake/MessageCheck.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <cctype>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// A line longer than this is no separator; it is passed on in pieces.
constexpr size_t kLongLine = 64 * 1024;

bool IsBlank(std::string_view line)
{
    return line == "\n" || line == "\r\n";
}

bool IsQuotedFrom(std::string_view line)
{
    // True for one or more ">" before "From ", so ">>From " is quoted too and becomes ">From "; a
    // bare "From " gives i == 0 and is not.
    const size_t i = line.find_first_not_of('>');
    return i > 0 && i != std::string_view::npos && line.substr(i, 5) == "From ";
}

// "From " with a sender and a time of day after it.
bool IsSeparator(std::string_view line)
{
    if (line.substr(0, 5) != "From " || line.size() < 7 || line[5] == ' ')
        return false;
    // "From a@b Mon Jan 1 09:05:00 2024" passes at the first colon, with 9 before it and 05 after;
    // "From here on: nothing" has no digits around its colon and stays text. Starting at 6 keeps i
    // - 1 inside the line.
    for (size_t i = 6; i + 4 < line.size(); ++i)
        if (line[i] == ':' && std::isdigit(static_cast<unsigned char>(line[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(line[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(line[i + 2])))
            return true;
    return false;
}

std::string Format(const wxString& wsFormat, const std::string& path, unsigned iNumber, std::uint64_t iOffset)
{
    return std::string(
        wxString::Format(wsFormat, wxString::FromUTF8(path), iNumber, static_cast<unsigned long long>(iOffset))
            .utf8_str());
}
} // namespace

MboxSplitter::MboxSplitter(std::string path, MailboxItemSink onItem, MailboxProblemSink onProblem)
    : m_path(std::move(path)), m_onItem(std::move(onItem)), m_onProblem(std::move(onProblem))
{
}

bool MboxSplitter::Feed(std::string_view bytes)
{
    while (!bytes.empty() && !m_bStopped)
    {
        const size_t iEnd = bytes.find('\n');
        if (iEnd == std::string_view::npos)
        {
            m_partial.append(bytes);
            if (m_partial.size() > kLongLine)
            {
                // Just the first piece of a long line counts as a line start, so "From " or ">From
                // " at the head of a later piece is neither a separator nor unquoted.
                TakeLine(m_partial, !m_bPartialFlushed);
                m_partial.clear();
                m_bPartialFlushed = true;
            }
            break;
        }
        std::string_view line = bytes.substr(0, iEnd + 1);
        if (!m_partial.empty())
        {
            m_partial.append(line);
            // The line now views m_partial, so m_partial may be cleared only after TakeLine has
            // returned.
            line = m_partial;
        }
        TakeLine(line, !m_bPartialFlushed);
        m_partial.clear();
        m_bPartialFlushed = false;
        bytes.remove_prefix(iEnd + 1);
    }
    return !m_bStopped;
}

void MboxSplitter::TakeLine(std::string_view line, bool bLineStart)
{
    // A separator counts on the first line or after a blank one; "From " in the middle of a
    // paragraph stays text.
    const bool bAfterBlank = m_bFirstLine || !m_heldBlank.empty();
    m_bFirstLine = false;
    if (bLineStart && bAfterBlank && IsSeparator(line))
    {
        // The blank line before a separator belongs to the mailbox, so it is dropped from both the
        // text and the stored length of the message.
        m_heldBlank.clear();
        if (m_bInMessage)
            EndMessage();
        // Counted before StartMessage, which stores the offset: after a 40-byte separator at byte
        // 0 the message starts at 40.
        m_iOffset += line.size();
        StartMessage();
        return;
    }
    if (!m_bInMessage)
    {
        m_iSkippedBefore += line.size();
        m_iOffset += line.size();
        m_heldBlank = bLineStart && IsBlank(line) ? std::string(line) : std::string();
        return;
    }
    if (!m_heldBlank.empty())
    {
        // The held blank line turned out to be inside the message. With two blank lines in a row,
        // the first is added here and the second is held below.
        Append(m_heldBlank, true);
        m_heldBlank.clear();
    }
    if (bLineStart && IsBlank(line))
        m_heldBlank = line;
    else
        Append(line, bLineStart);
    m_iOffset += line.size();
}

void MboxSplitter::StartMessage()
{
    if (m_iSkippedBefore > 0)
        m_onProblem(std::string(
            wxString::Format(_("%s: %llu bytes before the first \"From \" line are not a message; passed over."),
                             wxString::FromUTF8(m_path), static_cast<unsigned long long>(m_iSkippedBefore))
                .utf8_str()));
    m_iSkippedBefore = 0;
    m_bInMessage = true;
    m_message.clear();
    m_iMessageStart = m_iOffset;
    m_iMessageRaw = 0;
    m_bTooLarge = false;
    ++m_iMessageNumber;
}

void MboxSplitter::Append(std::string_view bytes, bool bLineStart)
{
    // Counts the stored bytes before a ">" is removed: ">From x\n" adds 8 here and 7 to the
    // message.
    m_iMessageRaw += bytes.size();
    if (m_bTooLarge)
        return;
    if (m_message.size() + bytes.size() > kMaxMessageBytes)
    {
        m_bTooLarge = true;
        m_message = std::string(); // gives the memory back
        return;
    }
    if (bLineStart && IsQuotedFrom(bytes))
        bytes.remove_prefix(1);
    m_message.append(bytes);
}

void MboxSplitter::EndMessage()
{
    m_bInMessage = false;
    if (m_bTooLarge)
    {
        m_onProblem(Format(_("%s: message %u (at byte %llu) is larger than 64 MB; passed over."), m_path,
                           m_iMessageNumber, m_iMessageStart));
        return;
    }
    const std::string why = WhyNotAMessage(m_message);
    if (!why.empty())
    {
        m_onProblem(Format(_("%s: message %u (at byte %llu) is not a mail message: "), m_path, m_iMessageNumber,
                           m_iMessageStart) +
                    why + ".");
        return;
    }
    MailboxItem item{std::move(m_message), {m_path, m_iMessageStart, m_iMessageRaw, true}};
    m_message = std::string();
    // TakeLine may still start the next message after this, but Feed takes no further line and
    // Finish returns at once, so that message is not handed on.
    if (!m_onItem(std::move(item)))
        m_bStopped = true;
}

void MboxSplitter::Finish()
{
    if (m_bStopped)
        return;
    if (!m_partial.empty())
    {
        // The file's last line may lack its newline and so still wait here.
        TakeLine(m_partial, !m_bPartialFlushed);
        m_partial.clear();
    }
    if (m_bInMessage)
        EndMessage(); // a held blank line at the end is the mailbox's
    else if (m_iSkippedBefore > 0 || m_iMessageNumber == 0)
        m_onProblem(std::string(
            wxString::Format(_("%s: no \"From \" line starts a message; it is not an mbox mailbox."),
                             wxString::FromUTF8(m_path))
                .utf8_str()));
}

// Repeats for a whole stored message what Append does line by line, so a message read again
// matches the one first handed on.
std::string UnquoteFromLines(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty())
    {
        const size_t iEnd = bytes.find('\n');
        const std::string_view line = bytes.substr(0, iEnd == std::string_view::npos ? bytes.size() : iEnd + 1);
        out.append(IsQuotedFrom(line) ? line.substr(1) : line);
        bytes.remove_prefix(line.size());
    }
    return out;
}

std::string ReadMessageAt(const MessageLocation& location)
{
    // Checked before the buffer of this length is allocated.
    if (location.length > kMaxMessageBytes)
        return {};
    const int fd = open(location.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string bytes(location.length, '\0');
    size_t iDone = 0;
    while (iDone < bytes.size())
    {
        const ssize_t iRead = pread(fd, bytes.data() + iDone, bytes.size() - iDone, location.offset + iDone);
        // Zero means the file ends sooner than the location says; the result is then empty, not a
        // message cut short.
        if (iRead <= 0)
            break;
        iDone += static_cast<size_t>(iRead);
    }
    close(fd);
    if (iDone < bytes.size())
        return {};
    return location.bMboxQuoted ? UnquoteFromLines(bytes) : bytes;
}
