/*
 * Drives the main window's two logs against real files in the fixture's data directory and reads
 * the results back from the files, the pane and the message boxes. Preferences decide whether a
 * write reaches a file and which one, so cases steer the code by changing them between calls. The
 * fixture starts the application with both logs and the pane output on. Cases that aim the report
 * log at an unusable path must restore the name before they end, because shutting down writes one
 * more line.
 */
#include "core/send/ReportLog.h"

#include "core/config/Preferences.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/textctrl.h>

#include <unistd.h>

using namespace norvex_test;

namespace
{
class ReportLog : public AppFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the preferences and the frame belong to the running application, so
        // it starts first, and the pane is cleared last so that exact comparisons begin with empty
        // text.
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        App().prefs.Set(Pref::LogWanted, true);
        App().prefs.Set(Pref::DisplaySmtpMessages, true);
        App().prefs.Set(Pref::IpLogWanted, true);
        m_log = DataDir() + "/NorvexLog.log";
        m_ipLog = DataDir() + "/NorvexIpLog.log";
        Frame()->GetReportLogPane()->Clear();
    }
    // Returns UTF-8 bytes, so the pane compares directly with the byte escapes used for the files.
    std::string Pane() const { return std::string(Frame()->GetReportLogPane()->GetValue().utf8_str()); }

    std::string m_log, m_ipLog;
};
} // namespace

TEST_F(ReportLog, WriteLogAppendsBytesAsGivenAndEchoesToThePane)
{
    WriteFile(m_log, "earlier\n");
    Frame()->WriteLog(LOG_TO_FILE | LOG_TO_PANE, wxString::FromUTF8("received: 250 \xc3\xa9t\xc3\xa9\r\n"));
    Frame()->WriteLog(LOG_TO_FILE, "file only");
    Frame()->WriteLog(LOG_TO_PANE, "pane only");
    // The file gets no added line end: "file only" stays unterminated, and the earlier content
    // survives.
    EXPECT_EQ(ReadFile(m_log), "earlier\nreceived: 250 \xc3\xa9t\xc3\xa9\r\nfile only");
    // The pane adds "\n" to each write, so text already ending in "\r\n" shows as "\r\n\n".
    EXPECT_EQ(Pane(), "received: 250 \xc3\xa9t\xc3\xa9\r\n\npane only\n");
    EXPECT_EQ(Frame()->GetReportLogPath(), wxString::FromUTF8(m_log));
    EXPECT_TRUE(Frame()->GetReportLogStatus());
}

TEST_F(ReportLog, SwitchedOffOrUnnamedLogsWriteNothing)
{
    App().prefs.Set(Pref::LogWanted, false);
    App().prefs.Set(Pref::IpLogWanted, false);
    // LogWanted governs the file alone; the pane still takes the line.
    Frame()->WriteLog(LOG_TO_FILE | LOG_TO_PANE, "line");
    Frame()->WriteIpLog("record");
    EXPECT_EQ(Pane(), "line\n");
    EXPECT_FALSE(FileExists(m_log));
    EXPECT_FALSE(FileExists(m_ipLog));

    App().prefs.Set(Pref::LogWanted, true);
    App().prefs.Set(Pref::LogName, "");
    App().prefs.Set(Pref::DisplaySmtpMessages, false);
    Frame()->WriteLog(LOG_TO_FILE | LOG_TO_PANE, "line");
    // Still the single line from the first half: with the pane output off, the second write adds
    // nothing.
    EXPECT_EQ(Pane(), "line\n");
    EXPECT_FALSE(FileExists(m_log));
}

// One notice for a spell of failing writes (a send writes many times, and
// boxes would stack); the next one after a write that worked again.
TEST_F(ReportLog, LogThatCannotBeOpenedIsToldOncePerFailingSpell)
{
    App().prefs.Set(Pref::LogName, "missing-dir/x.log");
    const wxString path = wxString::FromUTF8(DataDir()) + "/missing-dir/x.log";
    MessageBoxSeen first, second;
    // One expectation for two writes: a second box would be an unexpected dialog and fail the
    // case.
    wxTEST_DIALOG(
        {
            Frame()->WriteLog(LOG_TO_FILE, "one");
            Frame()->WriteLog(LOG_TO_FILE, "two");
        },
        ExpectMessageBox(wxOK, &first));
    App().prefs.Set(Pref::LogName, "NorvexLog.log");
    // This success ends the failing spell; without it the write of "three" would stay silent.
    Frame()->WriteLog(LOG_TO_FILE, "works");
    EXPECT_TRUE(Frame()->GetReportLogStatus());
    App().prefs.Set(Pref::LogName, "missing-dir/x.log");
    wxTEST_DIALOG(Frame()->WriteLog(LOG_TO_FILE, "three"), ExpectMessageBox(wxOK, &second));
    EXPECT_EQ(first.message, "Can't find log file: " + path +
                                 "\nNo such file or directory\nPlease select a valid file name via the\n"
                                 "'Options -> Vardel' menu");
    EXPECT_EQ(first.caption, "Notice");
    EXPECT_TRUE(first.style & wxICON_EXCLAMATION);
    EXPECT_TRUE(second.shown);
    EXPECT_EQ(Frame()->GetReportLogPath(), path);
    EXPECT_FALSE(Frame()->GetReportLogStatus());

    // The IP log keeps its own spell: the report log is failing and already told at this point,
    // yet this first IP failure still shows a box.
    App().prefs.Set(Pref::IpLogName, "missing-dir/ip.log");
    MessageBoxSeen ip;
    wxTEST_DIALOG(Frame()->WriteIpLog("r"), ExpectMessageBox(wxOK, &ip));
    EXPECT_TRUE(ip.message.StartsWith("Can't find IP log file: " + wxString::FromUTF8(DataDir()) + "/missing-dir/ip.log\n"));
    App().prefs.Set(Pref::LogName, "NorvexLog.log"); // the exit line at shut-down
}

// A disk that takes no more bytes: the record is not in the file, and the
// user is told which file and why.
TEST_F(ReportLog, WritesThatFailAreTold)
{
    // /dev/full opens normally but fails writes with "no space", which separates NotWritten from
    // NotOpened. The link gives it a name inside the data directory, where the log name
    // preferences are resolved.
    ASSERT_EQ(symlink("/dev/full", (DataDir() + "/full.log").c_str()), 0);
    wxString reason;
    EXPECT_EQ(AppendToLogFile(wxString::FromUTF8(DataDir() + "/full.log"), "record\r\n", &reason),
              LogWrite::NotWritten);
    EXPECT_EQ(reason, "No space left on device");
    // Appending can create a missing file but not its missing directory, so this fails at opening.
    EXPECT_EQ(AppendToLogFile(wxString::FromUTF8(DataDir() + "/no-dir/x.log"), "record\r\n", &reason),
              LogWrite::NotOpened);
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_EQ(AppendToLogFile(wxString::FromUTF8(m_ipLog), "record\r\n", &reason), LogWrite::Written);

    App().prefs.Set(Pref::IpLogName, "full.log");
    MessageBoxSeen ip;
    wxTEST_DIALOG(Frame()->WriteIpLog("13/12/16 21:31:05 ,,abuse-desk,192.0.2.7"), ExpectMessageBox(wxOK, &ip));
    // A failed write says "Can't write", where a failed open says "Can't find"; the reason follows
    // on its own line.
    EXPECT_EQ(ip.message, "Can't write IP log file: " + wxString::FromUTF8(DataDir()) +
                              "/full.log\nNo space left on device\nPlease select a valid file name via the\n"
                              "'Options -> Vardel' menu");
    EXPECT_EQ(ip.caption, "Notice");

    App().prefs.Set(Pref::LogName, "full.log");
    MessageBoxSeen log;
    wxTEST_DIALOG(Frame()->WriteLog(LOG_TO_FILE, "line"), ExpectMessageBox(wxOK, &log));
    EXPECT_TRUE(log.message.StartsWith("Can't write log file: ")) << log.message;
    EXPECT_FALSE(Frame()->GetReportLogStatus());
    App().prefs.Set(Pref::LogName, "NorvexLog.log"); // the exit line at shut-down
}

TEST_F(ReportLog, IpLogRecordsEndInCrLf)
{
    // Records are passed without a line end; WriteIpLog adds CR LF itself, unlike WriteLog, which
    // leaves the file text as given.
    Frame()->WriteIpLog("13/12/16 21:31:05 ,,abuse-desk,192.0.2.7");
    Frame()->WriteIpLog("13/12/16 21:31:06 R-1  - a - ");
    EXPECT_EQ(ReadFile(m_ipLog), "13/12/16 21:31:05 ,,abuse-desk,192.0.2.7\r\n13/12/16 21:31:06 R-1  - a - \r\n");
}

TEST_F(ReportLog, EmptyingAndSizeOfLogFiles)
{
    // LogFileSize takes a name within the data directory, while EmptyLogFile takes a full path. A
    // missing file or empty name gives -1, which keeps it distinct from an existing empty file at
    // 0.
    EXPECT_EQ(LogFileSize("NorvexLog.log"), -1);
    EXPECT_EQ(LogFileSize(""), -1);
    // Emptying a missing log must not create it.
    EmptyLogFile(wxString::FromUTF8(m_log));
    EXPECT_FALSE(FileExists(m_log));

    WriteFile(m_log, "12345");
    EXPECT_EQ(LogFileSize("NorvexLog.log"), 5);
    // Truncates in place: the size goes from 5 to 0 and the file remains.
    EmptyLogFile(wxString::FromUTF8(m_log));
    EXPECT_TRUE(FileExists(m_log));
    EXPECT_EQ(LogFileSize("NorvexLog.log"), 0);
}

TEST_F(ReportLog, ClearLogFileAsksWithNoAsDefault)
{
    Frame()->WriteLog(LOG_TO_FILE, "kept unless confirmed");
    MessageBoxSeen seen;
    // Answering No must leave the content untouched; the default button is checked too, since a
    // stray Enter would otherwise wipe the log.
    wxTEST_DIALOG(MenuCommand(Frame(), ID_MENU_CLEAR_LOG), ExpectMessageBox(wxNO, &seen));
    EXPECT_EQ(seen.message, "Are you sure you want' to clear the\nlog file " + wxString::FromUTF8(m_log));
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_TRUE(seen.style & wxNO_DEFAULT);
    EXPECT_TRUE(seen.style & wxICON_QUESTION);
    EXPECT_EQ(ReadFile(m_log), "kept unless confirmed");

    // Yes empties the file but does not delete it.
    wxTEST_DIALOG(MenuCommand(Frame(), ID_MENU_CLEAR_LOG), ExpectMessageBox(wxYES));
    EXPECT_TRUE(FileExists(m_log));
    EXPECT_EQ(ReadFile(m_log), "");
}
