// Reads the messages of whatever the user opens or hands over: a single
// message file, an mbox file, a Maildir folder (cur/ and new/; tmp/ holds
// messages still being delivered and is left alone) or a folder of .eml
// files. Files are read in pieces, never whole, so a mailbox of any size
// costs the memory of its largest message.
#pragma once

#include "core/intake/MailboxItem.h"

#include <string>

enum class MailboxKind
{
    Message,
    Mbox,
    Maildir,
    EmlFolder,
    Unreadable
};

MailboxKind KindOfMailbox(const std::string& path);

// Hands on each message in order and one line for each thing passed over.
// Returns false when nothing could be read at all (the line says why).
bool ReadMailbox(const std::string& path, const MailboxItemSink& onItem, const MailboxProblemSink& onProblem);
