/*
 * Copies mail into the spool folder, from where the window's queue takes it. The kind of the path
 * decides the route: a single file or mbox is copied through its descriptor, while a folder is
 * read message by message and each message is added by itself. Input named "-" goes to the spool
 * unchecked. Failures come back as an exit code, after a line on the given error stream.
 */
#include "core/cli/QueueCommand.h"

#include "core/intake/MailboxReader.h"
#include "core/intake/MessageCheck.h"
#include "core/intake/Spool.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace
{
int Fail(std::FILE* err, int iCode, const wxString& wsWhat)
{
    std::fputs(wxString::Format("Norvex: queue: %s\n", wsWhat).utf8_str(), err);
    return iCode;
}

int Fail(std::FILE* err, int iCode, const std::string& what)
{
    return Fail(err, iCode, wxString::FromUTF8(what));
}

// A single message is checked before it is copied, so a wrong file named by
// mistake is said here and not later in the window. An mbox is copied as it
// is: the window splits it and says what it passed over.
std::string WhyNotAMessageFile(int fd)
{
    // The first 64 KiB (65536 bytes) are enough for the check. pread leaves the file offset alone,
    // so the copy made later through the same descriptor still starts at the first byte.
    std::string head(64 * 1024, '\0');
    ssize_t iRead;
    do
        iRead = pread(fd, head.data(), head.size(), 0);
    while (iRead < 0 && errno == EINTR);
    // Tested before the resize, where -1 cast to size_t would ask for an enormous string.
    if (iRead < 0)
        return std::strerror(errno);
    head.resize(static_cast<size_t>(iRead));
    return WhyNotAMessage(head);
}

int QueueFile(const Spool& spool, const std::string& path, MailboxKind kind, std::FILE* err)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(err, kExitFailure,
                    wxString::Format(_("%s cannot be read: %s."), wxString::FromUTF8(path), wxSysErrorMsgStr()));
    // An empty reason means the file may be copied. The descriptor is closed only after the copy,
    // and on both outcomes.
    const std::string why = kind == MailboxKind::Message ? WhyNotAMessageFile(fd) : std::string();
    const std::string line = why.empty() ? spool.AddFrom(fd) : std::string();
    close(fd);
    if (!why.empty())
        return Fail(err, kExitFailure,
                    wxString::Format(_("%s is not a mail message: %s."), wxString::FromUTF8(path),
                                     wxString::FromUTF8(why)));
    return line.empty() ? kExitSent : Fail(err, kExitFailure, line);
}

// A folder: each message its own spool file, so nothing the folder holds
// is changed or moved.
int QueueFolder(const Spool& spool, const std::string& path, std::FILE* err)
{
    // Tells an empty folder apart from a failed one: no failure text and a count of 0 means that
    // no message was found.
    unsigned iQueued = 0;
    std::string failure;
    ReadMailbox(
        path,
        [&](MailboxItem&& item) {
            // Holds the result of the latest add; the callback returns false as soon as one fails.
            failure = spool.Add(item.bytes);
            iQueued += failure.empty();
            return failure.empty();
        },
        [&](const std::string& line) { Fail(err, kExitSent, line); });
    // Messages added before the failure are not taken back here, although the exit code reports a
    // failure.
    if (!failure.empty())
        return Fail(err, kExitFailure, failure);
    if (iQueued == 0)
        return Fail(err, kExitFailure,
                    wxString::Format(_("%s holds no mail message."), wxString::FromUTF8(path)));
    return kExitSent;
}
} // namespace

int RunQueueCommand(const CommandLine& line, const wxString& wsDataDir, int fdIn, std::FILE* err)
{
    const Spool spool((wsDataDir + "/" + kSpoolFolder).utf8_string());
    if (line.wsMessage == "-")
    {
        const std::string failure = spool.AddFrom(fdIn);
        return failure.empty() ? kExitSent : Fail(err, kExitFailure, failure);
    }
    const std::string path = line.wsMessage.utf8_string();
    // An unreadable path leaves the switch and gets the message below it; the other kinds return
    // from their case.
    switch (const MailboxKind kind = KindOfMailbox(path))
    {
    case MailboxKind::Message:
    case MailboxKind::Mbox:
        return QueueFile(spool, path, kind, err);
    case MailboxKind::Maildir:
    case MailboxKind::EmlFolder:
        return QueueFolder(spool, path, err);
    case MailboxKind::Unreadable:
        break;
    }
    return Fail(err, kExitFailure,
                wxString::Format(_("%s is neither a mail file nor a folder of mail."), line.wsMessage));
}
