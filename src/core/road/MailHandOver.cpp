/*
 * Hands a composed report to the desktop's mail program, or writes its bytes to a file.
 * HandToMailProgram asks MailProgramCall for the command line twice when a file is needed: once to
 * check the recipients and learn that a file is needed, then again with the real path after the
 * file is written. RunBounded starts that command, gathers its output and waits for a limited
 * time; its exit status then decides the result. Failures come back as translated sentences in the
 * results or the out parameters.
 */
#include "core/road/MailHandOver.h"

#include "core/config/KeptFile.h"
#include "core/net/StopSignal.h"
#include "core/send/ReportText.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr char kMailProgram[] = "xdg-email";
constexpr char kHandOverFolder[] = "handover";
// Files handed over are left for the mail program this long.
constexpr int kKeepHandedDays = 7;

// The address of one recipient as the mail program is to get it; empty when
// it is none it could take safely (xdg-email reads a leading "-" as an option
// and a "mailto:" text as a link of its own).
wxString HandableAddress(wxString wsRecipient)
{
    // Trim(true) cuts blanks on the right and Trim(false) on the left, so the test for a leading
    // "-" sees the first real character.
    wsRecipient.Trim(true).Trim(false);
    // "Name <user@host>" becomes "user@host". Taking the text after the last "<" keeps an earlier
    // one in the display name from being mistaken for the start.
    if (wsRecipient.Contains("<"))
        wsRecipient = wsRecipient.AfterLast('<').BeforeFirst('>');
    if (wsRecipient.empty() || wsRecipient[0] == '-' || !wsRecipient.Contains("@") || wsRecipient.Contains(":"))
        return wxString();
    // A blank or control character inside the address refuses it whole; cutting it out could name
    // another mailbox.
    for (wxUniChar c : wsRecipient)
        if (c.GetValue() <= ' ' || c.GetValue() == 0x7F)
            return wxString();
    return wsRecipient;
}

// Removes what earlier hand-overs left once the mail program had time to read it.
void RemoveOldHandedFiles(const wxString& wsFolder)
{
    wxArrayString files;
    // wxDIR_FILES without wxDIR_DIRS keeps the search to this folder and out of its subfolders.
    wxDir::GetAllFiles(wsFolder, &files, "*.eml", wxDIR_FILES);
    const wxDateTime oldest = wxDateTime::Now() - wxDateSpan::Days(kKeepHandedDays);
    for (const wxString& wsFile : files)
        if (wxFileName(wsFile).GetModificationTime().IsEarlierThan(oldest))
            wxRemoveFile(wsFile);
}

// A new file name in the private folder, made when missing; empty with why not.
wxString NewHandedFile(const wxString& wsDataDir, wxString& wsWhy)
{
    const wxString wsFolder = wxFileName(wsDataDir, kHandOverFolder).GetFullPath();
    const std::string folder = wsFolder.utf8_string();
    // mkdir makes one level only, so the data directory must exist already. A folder left by an
    // earlier hand-over (EEXIST) is no failure.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        wsWhy = wxString::Format(_("The folder %s could not be made: %s."), wsFolder,
                                 wxString::FromUTF8(std::strerror(errno)));
        return wxString();
    }
    // The mode given to mkdir counts only for a new folder; this narrows one that was there before
    // with wider rights.
    chmod(folder.c_str(), 0700);
    RemoveOldHandedFiles(wsFolder);
    // Tells apart names made within one second: process 4711 ends them in "-4711-0.eml" and
    // "-4711-1.eml". Being atomic, it gives threads different numbers too.
    static std::atomic<unsigned> counter{0};
    return wxFileName(wsFolder, wxString::Format("report-%s-%d-%u.eml", wxDateTime::Now().Format("%Y%m%d-%H%M%S"),
                                                 static_cast<int>(getpid()), counter++))
        .GetFullPath();
}

// Expects a status other than 0. The caller passes -1 for a program ended by a signal, which takes
// the default branch.
wxString ExitText(int iStatus)
{
    switch (iStatus)
    {
    case 3:
        return _("No mail program is set up for e-mail links on this desktop. Choose one in the desktop's default "
                 "applications, or save the report as a file and send it yourself.");
    case 2:
        return _("The mail program handler could not find the report's file.");
    case 4:
        return _("The mail program could not be started.");
    default:
        return wxString::Format(_("The mail program handler ended with status %d."), iStatus);
    }
}

// bStarted without bExited means the program was still running when the wait ended. iStatus is the
// raw value of waitpid, to be read with the W... macros, and stays 0 until the exit was seen.
struct Child
{
    bool bStarted = false;
    bool bExited = false;
    int iStatus = 0;
    wxString wsOutput; // what it wrote, the start of it
};

// Runs argv without a shell, its output gathered, and waits for its end at
// most iWaitMs or until stop; a child still running is left to run (and
// reaped when it ends).
Child RunBounded(const std::vector<std::string>& args, const StopSignal& stop, int iWaitMs, wxString& wsWhy)
{
    Child child;
    std::vector<char*> argv;
    // The pointers borrow the strings of args, which must stay unchanged until the spawn. The
    // closing null pointer marks the end of the array for posix_spawnp.
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps both original descriptors out of started programs. The copies that dup2
    // makes as 1 and 2 do not carry the flag, so the child keeps just those.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
    {
        wsWhy = wxString::FromUTF8(std::strerror(errno));
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    pid_t pid = 0;
    // Searches PATH for the program, and returns the error number instead of setting errno.
    const int iSpawn = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must go, or the read below would never see the end of the output.
    close(pipeFds[1]);
    if (iSpawn != 0)
    {
        close(pipeFds[0]);
        wsWhy = iSpawn == ENOENT
                    ? wxString::Format(_("%s was not found: install the package xdg-utils, or save the report as a "
                                         "file and send it yourself."),
                                       kMailProgram)
                    : wxString::Format(_("%s could not be started: %s."), kMailProgram,
                                       wxString::FromUTF8(std::strerror(iSpawn)));
        return child;
    }
    child.bStarted = true;
    // A descriptor that becomes readable when the child ends, so that poll can wait for it; -1
    // where the kernel does not offer it.
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iWaitMs);
    bool bPipeOpen = true;
    while (!stop.Raised())
    {
        // Asked before the deadline is tested, so a child that ended just in time still counts as
        // ended. This call also reaps it.
        if (waitpid(pid, &child.iStatus, WNOHANG) == pid)
        {
            child.bExited = true;
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        // poll skips negative descriptors. The pipe is set to -1 once it has ended, as its hang-up
        // would otherwise wake poll at once on each round.
        pollfd fds[3] = {{stop.Fd(), POLLIN, 0}, {pidFd, POLLIN, 0}, {bPipeOpen ? pipeFds[0] : -1, POLLIN, 0}};
        // Without a process descriptor the end is seen at the next poll.
        const int iPollMs = pidFd < 0 || stop.Fd() < 0 ? std::min<long long>(left, 100) : left;
        if (poll(fds, 3, iPollMs) < 0 && errno != EINTR)
            break;
        if (fds[2].revents)
        {
            char buffer[1024];
            const ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
            // Output past the limit is still read but dropped, so that a full pipe cannot block
            // the child. The last piece may overshoot: 4095 bytes kept plus 1024 make 5119 at
            // most.
            if (n > 0 && output.size() < 4096)
                output.append(buffer, static_cast<size_t>(n));
            bPipeOpen = n > 0;
        }
    }
    close(pipeFds[0]);
    if (pidFd >= 0)
        close(pidFd);
    // The thread outlives this call and so takes pid by value. Without its waitpid the ended child
    // would stay a zombie as long as we run.
    if (!child.bExited)
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    child.wsOutput = wxString::FromUTF8(output.data(), output.size()).Trim(true).Trim(false);
    return child;
}
} // namespace

bool SaveReportFile(const wxString& wsPath, const ComposedReport& report, wxString& wsProblem)
{
    wxString wsWhy;
    if (ReplaceKeptFile(wsPath, report.bytes, wsWhy))
        return true;
    wsProblem = wxString::Format(_("The report could not be saved as %s: %s."), wsPath, wsWhy);
    return false;
}

// Has no side effects, so it can be called again with another path. argv is filled only after the
// recipients passed, which lets callers take an empty argv as a refusal.
MailHandOver MailProgramCall(const ReportJob& job, const wxArrayString& messageLines, const wxString& wsEmlPath)
{
    MailHandOver call;
    std::vector<std::string> addresses;
    for (const wxString& wsRecipient : SplitRecipients(job.wsTo, job.bMultipleRecipients))
    {
        // Blank entries are passed over, but one unusable address refuses the whole call, rather
        // than sending to some of the recipients only.
        if (wsRecipient.Strip(wxString::both).empty())
            continue;
        const wxString wsAddress = HandableAddress(wsRecipient);
        if (wsAddress.empty())
        {
            call.wsProblem = wxString::Format(_("\"%s\" is not an address the mail program can be given."),
                                              wsRecipient);
            return call;
        }
        addresses.push_back(wsAddress.utf8_string());
    }
    if (addresses.empty())
    {
        call.wsProblem = _("No recipient was specified.");
        return call;
    }
    wxString wsBody = ReportBodyText(job, messageLines);
    // Measured in UTF-8 bytes, not characters. A body of exactly 32768 bytes still goes inline; at
    // three bytes each it makes 98304, below the 131072 Linux allows for one argument.
    call.bAttachesFile = job.format == ReportFormat::Arf || job.format == ReportFormat::Attached ||
                         wsBody.utf8_string().size() > kMaxHandedBodyBytes;
    if (call.bAttachesFile)
    {
        // The text must be made again for the attached shape, on a copy because the caller's job
        // is const.
        ReportJob attached = job;
        attached.format = ReportFormat::Attached;
        wsBody = ReportBodyText(attached, messageLines);
    }
    call.argv = {kMailProgram, "--utf8"};
    const wxString wsBcc = HandableAddress(job.wsBcc);
    if (!wsBcc.empty())
        call.argv.insert(call.argv.end(), {"--bcc", wsBcc.utf8_string()});
    if (!job.wsSubject.empty())
        call.argv.insert(call.argv.end(), {"--subject", job.wsSubject.utf8_string()});
    if (!wsBody.empty())
        call.argv.insert(call.argv.end(), {"--body", wsBody.utf8_string()});
    if (call.bAttachesFile)
        call.argv.insert(call.argv.end(), {"--attach", wsEmlPath.utf8_string()});
    call.argv.insert(call.argv.end(), addresses.begin(), addresses.end());
    return call;
}

HandOverResult HandToMailProgram(const ReportJob& job, const ComposedReport& report,
                                 const wxArrayString& messageLines, const wxString& wsDataDir,
                                 const StopSignal& stop, int iWaitMs)
{
    HandOverResult result;
    // "-" only stands in for a path not known yet. When no file is needed it does not appear in
    // argv, and this call is the one that runs.
    MailHandOver call = MailProgramCall(job, messageLines, "-");
    if (call.argv.empty())
    {
        result.wsWhy = call.wsProblem;
        return result;
    }
    if (call.bAttachesFile)
    {
        result.wsEmlPath = NewHandedFile(wsDataDir, result.wsWhy);
        // The file must be complete before the program starts. Both helpers leave their reason in
        // result.wsWhy.
        if (result.wsEmlPath.empty() || !SaveReportFile(result.wsEmlPath, report, result.wsWhy))
            return result;
        call = MailProgramCall(job, messageLines, result.wsEmlPath);
    }
    const Child child = RunBounded(call.argv, stop, iWaitMs, result.wsWhy);
    if (!child.bStarted)
        return result;
    // A program that ended before the stop was noticed is judged by its status, not reported as
    // stopped.
    if (stop.Raised() && !child.bExited)
    {
        result.bStopped = true;
        result.wsWhy = _("The hand-over was stopped.");
        return result;
    }
    result.bStillRunning = !child.bExited;
    const int iStatus = WIFEXITED(child.iStatus) ? WEXITSTATUS(child.iStatus) : -1;
    result.bHanded = result.bStillRunning || iStatus == 0;
    if (!result.bHanded)
        result.wsWhy = ExitText(iStatus) + (child.wsOutput.empty() ? wxString() : " (" + child.wsOutput + ")");
    return result;
}

wxString HandedOverText()
{
    return _("handed to the mail program");
}
