/*
 * Works out what kind of mailbox a path is and hands its messages to a sink one at a time. An mbox
 * goes in chunks through MboxSplitter, which cuts it into messages; a file holding a single
 * message is gathered up to the size limit and checked before it is handed on. A folder is listed,
 * sorted and read file by file, each file taken as an mbox or a single message by its first five
 * bytes. A false from the sink ends the reading, across the remaining files too.
 */
#include "core/intake/MailboxReader.h"

#include "core/intake/MboxSplitter.h"
#include "core/intake/MessageCheck.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr size_t kChunk = 1024 * 1024;

std::string Line(const wxString& wsFormat, const std::string& path)
{
    return std::string(wxString::Format(wsFormat, wxString::FromUTF8(path)).utf8_str());
}

std::string Line(const wxString& wsFormat, const std::string& path, const std::string& why)
{
    return std::string(wxString::Format(wsFormat, wxString::FromUTF8(path), wxString::FromUTF8(why)).utf8_str());
}

// Closes the descriptor however the reading ends.
class InputFile
{
public:
    explicit InputFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (m_fd >= 0)
            posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~InputFile()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int Fd() const { return m_fd; }
    // Bytes read into the buffer, 0 at the end, -1 on an error (errno says which).
    ssize_t Read(std::vector<char>& buffer)
    {
        ssize_t iRead;
        // A signal can interrupt read before a byte has arrived; that is tried again, not reported
        // as a read error.
        do
            iRead = read(m_fd, buffer.data(), buffer.size());
        while (iRead < 0 && errno == EINTR);
        return iRead;
    }

private:
    int m_fd;
};

bool ReadMbox(const std::string& path, const MailboxItemSink& onItem, const MailboxProblemSink& onProblem)
{
    InputFile file(path);
    if (file.Fd() < 0)
    {
        onProblem(Line(_("%s cannot be read: %s."), path, std::strerror(errno)));
        // False means the file could not be opened. A read error further on or a stop by the sink
        // still gives true, so a caller that must know about a stop has to watch the sink itself,
        // as ReadFiles does.
        return false;
    }
    MboxSplitter splitter(path, onItem, onProblem);
    std::vector<char> buffer(kChunk);
    for (;;)
    {
        const ssize_t iRead = file.Read(buffer);
        if (iRead < 0)
        {
            onProblem(Line(_("%s could not be read to its end: %s."), path, std::strerror(errno)));
            break;
        }
        if (iRead == 0 || !splitter.Feed(std::string_view(buffer.data(), static_cast<size_t>(iRead))))
            break;
    }
    // Needed after a read error as well: the last message has no separator after it, so it is
    // still held in the splitter. After a stop by the sink this does nothing.
    splitter.Finish();
    return true;
}

// One message in a file of its own.
bool ReadMessageFile(const std::string& path, const MailboxItemSink& onItem, const MailboxProblemSink& onProblem)
{
    InputFile file(path);
    if (file.Fd() < 0)
    {
        onProblem(Line(_("%s cannot be read: %s."), path, std::strerror(errno)));
        // True tells ReadFiles to go on: a file passed over does not end the folder. False comes
        // from the sink alone, in the last line.
        return true;
    }
    std::string bytes;
    std::vector<char> buffer(kChunk);
    for (;;)
    {
        const ssize_t iRead = file.Read(buffer);
        if (iRead < 0)
        {
            onProblem(Line(_("%s could not be read to its end: %s."), path, std::strerror(errno)));
            return true;
        }
        if (iRead == 0)
            break;
        // Tested before appending, so the buffer stays within the limit; a file of exactly 64 MB
        // is still taken.
        if (bytes.size() + static_cast<size_t>(iRead) > kMaxMessageBytes)
        {
            onProblem(Line(_("%s is larger than 64 MB; passed over."), path));
            return true;
        }
        bytes.append(buffer.data(), static_cast<size_t>(iRead));
    }
    const std::string why = WhyNotAMessage(bytes);
    if (!why.empty())
    {
        onProblem(Line(_("%s is not a mail message: %s."), path, why));
        return true;
    }
    // Taken before the move: the braces are evaluated left to right, so bytes is already moved
    // from when the location is filled in.
    const std::uint64_t iLength = bytes.size();
    return onItem(MailboxItem{std::move(bytes), {path, 0, iLength, false}});
}

// The regular files of a folder in name order, those the filter takes.
template <typename Filter>
std::vector<std::string> FilesIn(const fs::path& dir, Filter takes)
{
    std::vector<std::string> files;
    std::error_code error;
    // With an error code in place of exceptions, a folder that is missing or cannot be opened
    // gives an empty list; a Maildir with just one of its two folders relies on this.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.' && it->is_regular_file(error) && takes(name))
            files.push_back(it->path().string());
    }
    // Directory order is arbitrary. This order is by bytes, so "10.eml" comes before "9.eml".
    std::sort(files.begin(), files.end());
    return files;
}

bool EndsWithEml(const std::string& name)
{
    // "a.EML" passes, compared from its second byte on; a name that is nothing but the extension
    // is too short.
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".eml") == 0;
}

bool StartsWithFromLine(const std::string& path)
{
    InputFile file(path);
    char head[5];
    // A file that cannot be opened or is shorter than five bytes counts as no mbox, so in a folder
    // it goes to ReadMessageFile, which reports the failure.
    return file.Fd() >= 0 && read(file.Fd(), head, sizeof head) == 5 && std::memcmp(head, "From ", 5) == 0;
}

// A message file saved with the mbox "From " line before it is an mbox of one.
bool ReadFiles(const std::vector<std::string>& files, const MailboxItemSink& onItem,
               const MailboxProblemSink& onProblem)
{
    bool bGoOn = true;
    for (auto it = files.begin(); bGoOn && it != files.end(); ++it)
    {
        if (StartsWithFromLine(*it))
        {
            // The splitter has no answer from the sink; ask it again after.
            bool bStopped = false;
            // When onItem returns false, bStopped becomes true and the lambda returns false, which
            // stops the splitter and then this loop.
            ReadMbox(*it, [&](MailboxItem&& item) { return !(bStopped = !onItem(std::move(item))); }, onProblem);
            bGoOn = !bStopped;
        }
        else
            bGoOn = ReadMessageFile(*it, onItem, onProblem);
    }
    return bGoOn;
}
} // namespace

MailboxKind KindOfMailbox(const std::string& path)
{
    std::error_code error;
    // A path that does not exist yields a status that is neither directory nor regular file, and
    // so ends as Unreadable.
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        return fs::is_directory(fs::path(path) / "cur", error) || fs::is_directory(fs::path(path) / "new", error)
                   ? MailboxKind::Maildir
                   : MailboxKind::EmlFolder;
    if (!fs::is_regular_file(status))
        return MailboxKind::Unreadable;
    return StartsWithFromLine(path) ? MailboxKind::Mbox : MailboxKind::Message;
}

bool ReadMailbox(const std::string& path, const MailboxItemSink& onItem, const MailboxProblemSink& onProblem)
{
    switch (KindOfMailbox(path))
    {
    case MailboxKind::Mbox:
        return ReadMbox(path, onItem, onProblem);
    case MailboxKind::Message:
        ReadMessageFile(path, onItem, onProblem);
        return true;
    case MailboxKind::Maildir:
    {
        const auto any = [](const std::string&) { return true; };
        if (ReadFiles(FilesIn(fs::path(path) / "cur", any), onItem, onProblem))
            ReadFiles(FilesIn(fs::path(path) / "new", any), onItem, onProblem);
        return true;
    }
    case MailboxKind::EmlFolder:
        ReadFiles(FilesIn(path, EndsWithEml), onItem, onProblem);
        return true;
    case MailboxKind::Unreadable:
        break;
    }
    onProblem(Line(_("%s is neither a mail file nor a folder of mail."), path));
    return false;
}
