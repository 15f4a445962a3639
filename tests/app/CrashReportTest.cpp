// A fatal signal in a command handler, provoked in a child copy of this test
// program, leaves a compressed report (or none when the preview is declined).
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/modalhook.h>
#include <wx/regex.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace norvex_test;

struct ChildRun
{
    int status = 0;
    std::string stderrText;
};

// Runs the disabled child test below in a new copy of this program.
ChildRun RunCrashingChild(const std::string& answer, const std::string& tempDir)
{
    int fds[2];
    ChildRun run;
    if (pipe(fds) != 0)
        return run;
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(fds[1], STDERR_FILENO);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("NORVEX_CRASH_CHILD", "1", 1);
        setenv("NORVEX_CRASH_ANSWER", answer.c_str(), 1);
        setenv("TMPDIR", tempDir.c_str(), 1);
        execl("/proc/self/exe", "norvex-tests", "--gtest_also_run_disabled_tests",
              "--gtest_filter=CrashChild.DISABLED_FatalSignalInACommandHandler", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        run.stderrText.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

wxArrayString ZipEntries(const wxString& path)
{
    wxArrayString names;
    wxFFileInputStream in(path);
    wxZipInputStream zip(in);
    while (wxZipEntry* entry = zip.GetNextEntry())
    {
        names.Add(wxFileName(entry->GetName()).GetFullName());
        if (names.Last() == "timestamp.my")
        {
            char text[64] = {};
            zip.Read(text, sizeof text - 1);
            names.Add(wxString::FromUTF8(text));
        }
        delete entry;
    }
    return names;
}

TEST(CrashReport, AcceptedPreviewLeavesAZipWithTheTimestamp)
{
    const std::string temp = MakeTempDir("crash-tmp");
    const ChildRun run = RunCrashingChild("ok", temp);
    EXPECT_TRUE(WIFSIGNALED(run.status)) << run.stderrText;

    wxRegEx reReport("Report generated in \"([^\"]+)\"\\.");
    ASSERT_TRUE(reReport.Matches(run.stderrText)) << run.stderrText;
    const wxString zipPath = reReport.GetMatch(run.stderrText, 1);
    EXPECT_TRUE(zipPath.StartsWith(temp)) << zipPath;
    ASSERT_TRUE(wxFileExists(zipPath));

    const wxArrayString entries = ZipEntries(zipPath);
    const int at = entries.Index("timestamp.my");
    ASSERT_NE(at, wxNOT_FOUND) << wxJoin(entries, ' ');
    ASSERT_LT(at + 1, static_cast<int>(entries.size()));
    EXPECT_TRUE(wxRegEx("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$").Matches(entries[at + 1]))
        << entries[at + 1];
}

TEST(CrashReport, DeclinedPreviewEndsWithoutAReport)
{
    const std::string temp = MakeTempDir("crash-tmp");
    const ChildRun run = RunCrashingChild("cancel", temp);
    EXPECT_TRUE(WIFSIGNALED(run.status)) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("Report generated"), std::string::npos) << run.stderrText;
    wxArrayString zips;
    wxDir::GetAllFiles(temp, &zips, "*.zip");
    EXPECT_TRUE(zips.empty());
}

// Answers the report preview as the parent asked.
class PreviewAnswer : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override
    {
        const char* answer = std::getenv("NORVEX_CRASH_ANSWER");
        return answer && std::string(answer) == "ok" ? wxID_OK : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class CrashChild : public AppFixture
{
};

// Runs only as the child of the tests above.
TEST_F(CrashChild, DISABLED_FatalSignalInACommandHandler)
{
    ASSERT_TRUE(std::getenv("NORVEX_CRASH_CHILD"));
    ASSERT_TRUE(StartApp());
    delete wxLog::SetActiveTarget(new wxLogStderr);
    static PreviewAnswer answer;
    answer.Register();

    const int id = wxWindow::NewControlId();
    Frame()->Bind(wxEVT_MENU, [](wxCommandEvent&) { std::raise(SIGSEGV); }, id);
    MenuCommand(Frame(), id);
    ADD_FAILURE() << "still running after the fatal signal";
}

} // namespace
