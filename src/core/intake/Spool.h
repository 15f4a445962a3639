// The spool folder in the data directory: "--queue" drops messages into it
// whether or not the window is open, and the window takes them from there.
// A message is written beside under a hidden name and renamed into place, so
// a reader never sees it half-written; a reader claims a file by renaming it
// into "claimed/", so two readers never take the same message, and deletes
// it only once the message is safely in its queue.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The spool's folder in the data directory.
constexpr char kSpoolFolder[] = "spool";

class Spool
{
public:
    explicit Spool(std::string dir);

    // Empty on success, else the line saying what failed; nothing is left
    // behind when it fails.
    std::string Add(std::string_view message) const;
    // The same for all a descriptor hands over (standard input of a mail
    // program's filter): a message or a whole mbox, copied in pieces; the
    // window splits it when it takes it.
    std::string AddFrom(int fd) const;
    // The finished messages, oldest first, each moved into this reader's
    // claimed folder; the first call also takes over what a reader that has
    // ended claimed and never released.
    std::vector<std::string> Claim();
    // A claimed message is in the queue: its file goes.
    static void Release(const std::string& claimedPath);
    const std::string& Dir() const { return m_dir; }

private:
    // Writes beside under a hidden name, then renames into place.
    std::string Write(const std::function<bool(int fd)>& write) const;

    std::string m_dir;
    bool m_bRecovered = false;
};
