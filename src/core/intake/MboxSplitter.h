// Splits an mbox into its messages as its bytes arrive, in pieces of any
// size, holding only the message being read. A message starts after a
// "From " line that opens the file or follows a blank line and carries a
// time ("From sender Mon Jan  1 00:00:00 2024"); any other "From " line
// belongs to the message it stands in. The blank line before a separator is
// the mailbox's, not the message's. ">From " lines lose one ">" (mboxrd;
// for mboxo this gives back the "From " lines that were quoted).
#pragma once

#include "core/intake/MailboxItem.h"

#include <string>
#include <string_view>

class MboxSplitter
{
public:
    // The path is only named in locations and problem lines.
    MboxSplitter(std::string path, MailboxItemSink onItem, MailboxProblemSink onProblem);
    // False once the item sink asked to stop.
    bool Feed(std::string_view bytes);
    // The end of the file: hands on the last message.
    void Finish();

private:
    void TakeLine(std::string_view line, bool bLineStart);
    void StartMessage();
    void Append(std::string_view bytes, bool bLineStart);
    void EndMessage();

    std::string m_path;
    MailboxItemSink m_onItem;
    MailboxProblemSink m_onProblem;
    std::string m_partial;        // a line not yet ended
    bool m_bPartialFlushed = false; // part of the current line went on already
    std::uint64_t m_iOffset = 0;  // bytes of the file taken as lines so far
    bool m_bFirstLine = true;
    bool m_bInMessage = false;
    bool m_bStopped = false;
    std::string m_heldBlank;      // a blank line that may be the mailbox's
    std::string m_message;
    std::uint64_t m_iMessageStart = 0;
    std::uint64_t m_iMessageRaw = 0; // its bytes in the file
    bool m_bTooLarge = false;
    std::uint64_t m_iSkippedBefore = 0; // bytes before the first separator
    unsigned m_iMessageNumber = 0;
};

// The message at a location, read again from its file: an mbox message with
// its ">From " lines unquoted. Empty when the file cannot be read.
std::string ReadMessageAt(const MessageLocation& location);
// Removes one ">" from each line that is ">From " behind one or more ">".
std::string UnquoteFromLines(std::string_view bytes);
