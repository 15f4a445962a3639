// One message read from a mailbox, and where it lies, so a queue can let go
// of the bytes and read them again when the message is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct MessageLocation
{
    std::string path;         // the file: an mbox, a Maildir entry, an .eml file
    std::uint64_t offset = 0; // where the message starts in it
    std::uint64_t length = 0; // its bytes there, as stored
    bool bMboxQuoted = false; // its ">From " lines lose one ">" when read
};

struct MailboxItem
{
    std::string bytes; // the message as it was received
    MessageLocation location;
};

// Gets each message in turn; returns false to stop reading.
using MailboxItemSink = std::function<bool(MailboxItem&&)>;
// Gets one line for each thing passed over (a file that is not a message, a
// message too large), naming the file and where in it.
using MailboxProblemSink = std::function<void(const std::string& line)>;

// The largest message taken; a larger one is passed over with a line, so a
// broken or binary file cannot fill the memory.
constexpr std::uint64_t kMaxMessageBytes = 64ull * 1024 * 1024;
