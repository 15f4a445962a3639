/*
 * Carries out a command line run without a window, above all the sending of one report. The
 * message passes through relay pick, contact search, munging and composing, and is then either
 * written out or handed to a transport. Mistakes in the input are caught before a report number is
 * taken, so they use none up. Once a number is taken, a session that surely failed gives it back,
 * while a delivered or unconfirmed one keeps it. Troubles with history, logs or remembered shapes
 * give a line on the error stream but do not change the exit status.
 */
#include "core/cli/ReportCommand.h"

#include "core/cli/QueueCommand.h"
#include "core/cli/TerminalPassword.h"
#include "core/config/DataDir.h"
#include "core/config/NamedLists.h"
#include "core/config/Preferences.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsKeys.h"
#include "core/net/StopSignal.h"
#include "core/intake/MessageHash.h"
#include "core/road/AddressSources.h"
#include "core/road/ComposeReport.h"
#include "core/road/ContactSearch.h"
#include "core/road/MailHandOver.h"
#include "core/road/MungeMessage.h"
#include "core/road/RecordInHistory.h"
#include "core/road/RecordReport.h"
#include "core/road/RelayPick.h"
#include "core/road/ReportJobFor.h"
#include "core/road/ReportShapes.h"
#include "core/send/IpLogRecord.h"
#include "core/send/PasswordStore.h"
#include "core/send/ReportLog.h"
#include "core/send/ReportText.h"
#include "core/send/SessionOutcomeText.h"
#include "core/send/SocketErrors.h"
#include "version.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <ctime>
#include <string>

#include <unistd.h>

namespace
{
// One line on standard error: the step and what went wrong there.
int Fail(std::FILE* err, int iCode, const wxString& wsStep, const wxString& wsWhat)
{
    std::fputs(wxString::Format("Norvex: %s: %s\n", wsStep, wsWhat).utf8_str(), err);
    return iCode;
}

// fread returns 0 both at the end of the input and on an error, so ferror decides between them.
// The bytes are appended with their count, so null bytes in a message survive.
bool ReadAll(std::FILE* file, std::string& text)
{
    char buffer[64 * 1024];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        text.append(buffer, n);
    return !std::ferror(file);
}

// The report log as the options keep it; nothing when they keep none.
class ReportLogFile
{
public:
    // When no log is wanted the path stays empty, and Write then drops the text without touching a
    // file.
    explicit ReportLogFile(const Preferences& prefs)
        : m_wsPath(prefs.Get(Pref::LogWanted) ? LogFilePath(prefs.Get(Pref::LogName)) : wxString())
    {
    }
    void Add(const wxString& wsText) { m_wsText += wsText; }
    // Written at once; a failure is one line on standard error.
    void Write(std::FILE* err)
    {
        wxString wsWhy;
        if (!m_wsPath.empty() && !m_wsText.empty() && AppendToLogFile(m_wsPath, m_wsText, &wsWhy) != LogWrite::Written)
            Fail(err, kExitFailure, _("report log"), m_wsPath + ": " + wsWhy);
        // Cleared even when nothing was written, so a later Write does not repeat these lines.
        m_wsText.clear();
    }

private:
    const wxString m_wsPath;
    wxString m_wsText;
};

// The session's lines go to the report log; the password comes from the
// keyring, else from the terminal.
class CommandHooks : public ReportSessionHooks
{
public:
    // Only references are kept, so the log and the job must outlive the hooks.
    CommandHooks(ReportLogFile& log, const ReportJob& job) : m_log(log), m_job(job) {}

    void Log(const wxString& wsText) override { m_log.Add(wsText); }
    void Status(const wxString&) override {}
    // Asks the keyring first and the terminal second. When neither yields a password, the reason
    // is kept for NoPassword, because the session's own result cannot tell a keyring without an
    // entry from one that did not answer.
    bool Password(wxString& wsPassword) override
    {
        wxString wsWhy;
        const PasswordStore::Answer answer = m_passwords.Lookup(m_job.wsServer, m_job.wsUser, wsPassword, wsWhy);
        if (answer == PasswordStore::Answer::Found)
            return true;
        m_bTyped = AskPasswordOnTerminal(
            wxString::Format(_("Password of %s at %s: "), m_job.wsUser, m_job.wsServer), wsPassword);
        if (!m_bTyped)
            m_wsNoPassword = answer == PasswordStore::Answer::NotStored
                                 ? _("no password is stored in the keyring and standard input is no terminal to ask on")
                                 : wxString::Format(_("the keyring did not answer (%s) and standard input is no "
                                                      "terminal to ask on"),
                                                    wsWhy);
        // A typed password is meant for the keyring only when the keyring answered that it had
        // none; if it did not answer at all, nothing is stored there later.
        m_bKeyringWantsTyped = m_bTyped && answer == PasswordStore::Answer::NotStored;
        m_wsTyped = wsPassword;
        return m_bTyped;
    }

    // A typed password the server accepted goes into the keyring.
    void KeepTypedPassword(const SessionResult& result)
    {
        // A refusal at a step beginning with "AUTH" means the login itself failed. A refusal at
        // another step, such as one of the recipient, says nothing against the password, so it is
        // still stored.
        const bool bRefused = result.outcome == SessionOutcome::Refused && result.wsStep.StartsWith("AUTH");
        if (m_bKeyringWantsTyped && !bRefused &&
            (result.outcome == SessionOutcome::Delivered || result.outcome == SessionOutcome::Unconfirmed ||
             result.outcome == SessionOutcome::Refused))
        {
            wxString wsWhy;
            m_passwords.Store(m_job.wsServer, m_job.wsUser, m_wsTyped, wsWhy);
        }
        // The copy in this object is emptied on every path, stored or not.
        m_wsTyped.clear();
    }

    const wxString& NoPassword() const { return m_wsNoPassword; }

private:
    ReportLogFile& m_log;
    const ReportJob& m_job;
    PasswordStore m_passwords;
    bool m_bTyped = false;
    bool m_bKeyringWantsTyped = false;
    wxString m_wsTyped;
    wxString m_wsNoPassword;
};

// The entry of a numbered list the window starts with; empty when none.
wxString ListEntry(SettingsFile& settings, const NumberedListKeys& list, int iIndex)
{
    const wxArrayString entries = ReadNumberedList(settings, list.group, list.key);
    // With three entries, index 2 gives the third one, while 3 and -1 give an empty string.
    return iIndex >= 0 && static_cast<size_t>(iIndex) < entries.size() ? entries[iIndex] : wxString();
}

// An unconfirmed report counts as a network failure, since the server's answer never came. The
// switch has no default, so an outcome without a case of its own ends as kExitRefused.
int ExitCodeOf(SessionOutcome outcome)
{
    switch (outcome)
    {
    case SessionOutcome::Delivered:
        return kExitSent;
    case SessionOutcome::SocketError:
    case SessionOutcome::Broken:
    case SessionOutcome::Stopped:
    case SessionOutcome::Unconfirmed:
        return kExitNetwork;
    case SessionOutcome::NoRecipient:
    case SessionOutcome::EmptySubject:
        return kExitUsage;
    case SessionOutcome::Refused:
    case SessionOutcome::Failed:
        break;
    }
    return kExitRefused;
}
} // namespace

// Version and help are answered before the toolkit's base library is started, so they work even
// where it cannot be initialised.
int RunCommandLine(const CommandLine& line)
{
    switch (line.mode)
    {
    case CommandLine::Mode::Version:
        std::printf("Norvex %d.%d.%d\n", NORVEX_VERSION_MAJOR, NORVEX_VERSION_MINOR, NORVEX_VERSION_BUILD);
        return kExitSent;
    case CommandLine::Mode::Help:
        // Help shown because of a mistake goes to standard error with status 2; help that was
        // asked for goes to standard output with status 0.
        if (!line.wsError.empty())
        {
            Fail(stderr, kExitUsage, _("usage"), line.wsError);
            std::fputs(CommandLineHelp().utf8_str(), stderr);
            return kExitUsage;
        }
        std::fputs(CommandLineHelp().utf8_str(), stdout);
        return kExitSent;
    case CommandLine::Mode::Window:
    case CommandLine::Mode::Report:
    case CommandLine::Mode::Queue:
        break;
    }
    // The program's application object would start the window toolkit: the
    // command line runs on the base library's own.
    wxAppConsole::SetInitializerFunction([]() -> wxAppConsole* { return new wxAppConsole; });
    // Must stay in scope until the command has returned, because its destructor shuts the base
    // library down. The initializer function has to be set before this line to have any effect.
    wxInitializer initializer;
    if (!initializer.IsOk())
        return Fail(stderr, kExitFailure, _("start"), _("the toolkit's base library could not be initialised"));
    wxStandardPaths& paths = wxStandardPaths::Get();
    // The same XDG layout the window sets in OnInit.
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString wsDataDir = paths.GetUserConfigDir() + wxFILE_SEP_PATH + "Norvex";
    if (line.mode == CommandLine::Mode::Queue)
        return RunQueueCommand(line, wsDataDir, STDIN_FILENO, stderr);
    return RunReportCommand(line, wsDataDir, stdin, stdout, stderr);
}

// Supplies the SMTP transport; the overload below takes any transport, so a caller can put its own
// in its place.
int RunReportCommand(const CommandLine& line, const wxString& wsDataDir, std::FILE* in, std::FILE* out,
                     std::FILE* err)
{
    SmtpTransport smtp;
    return RunReportCommand(line, wsDataDir, in, out, err, smtp);
}

// Every early return up to the taking of the number leaves the report number untouched. From there
// on the order matters: history is opened before the IP log grows, the typed password is kept
// before failures return, and the logs are written before the final status is given.
int RunReportCommand(const CommandLine& line, const wxString& wsDataDir, std::FILE* in, std::FILE* out,
                     std::FILE* err, ReportTransport& transport)
{
    // Comes first, because the settings, shapes and history paths below are built from this
    // folder.
    SetDataDir(wsDataDir);
    // Declared before the settings, whose callback refers to it, so it outlives them. It is looked
    // at only near the end, when the report is already out.
    bool bSettingsUnwritten = false;
    SettingsFile settings("Norvex", DataFilePath("Norvex.ini"),
                          [&bSettingsUnwritten](const wxString&, const wxString&) { bSettingsUnwritten = true; });
    KeepValuesLiteral(settings);
    Preferences prefs;
    prefs.Read(settings);
    // Checked before the sender is read, so a mistyped name ends with status 2 and a message
    // naming the settings file.
    if (!settings.HasGroup(wxString(kSenderGroup) + "/" + line.wsSender))
        return Fail(err, kExitUsage, _("sender"),
                    wxString::Format(_("no sender configuration named \"%s\" in %s"), line.wsSender, settings.Path()));
    const SenderConfig sender = ReadSenderConfig(settings, line.wsSender);

    std::string message;
    if (line.wsMessage == "-")
    {
        if (!ReadAll(in, message))
            return Fail(err, kExitFailure, _("message"), _("standard input could not be read"));
    }
    else
    {
        std::FILE* file = std::fopen(line.wsMessage.fn_str(), "rb");
        // A file that did not open skips the read; one that failed midway counts as unread too, so
        // a truncated message is never reported.
        const bool bRead = file && ReadAll(file, message);
        if (file)
            std::fclose(file);
        if (!bRead)
            return Fail(err, kExitFailure, _("message"),
                        wxString::Format(_("%s could not be read: %s"), line.wsMessage, wxSysErrorMsgStr()));
    }

    const RelayPick relay = PickRelay(message, prefs.Get(Pref::TrustedRelays));
    const wxString wsRelay = RelayAddressText(relay, message);
    // Without an address there is nobody to look up, so the run ends with status 3 and the pick's
    // own summary, even when --to was given.
    if (wsRelay.empty())
        return Fail(err, kExitNoRelay, _("relay"), relay.wsSummary);

    ReportFacts facts;
    facts.wsSender = line.wsSender;
    // Taken from the message as it was read, before any munging.
    facts.messageHash = MessageHash(message);
    wxString wsTo = line.wsTo;
    // With --to the search is skipped altogether, so the network and contact list in the facts
    // stay empty.
    if (wsTo.empty())
    {
        StopSignal stop;
        // The lookup's text is kept with the result; its boxes go to standard error.
        BoxOnlyLookupHooks hooks([err](const wxString& wsText) { Fail(err, 0, _("contact"), wsText); });
        const ContactResult found = SearchContacts(AddressContactSources(wsRelay, AddressSearchFromPreferences(prefs, wsDataDir)), wsRelay, hooks, stop);
        // Both cases end with status 4, but the text differs: either the lookup was answered and
        // found nobody, or it ended before an answer.
        if (found.contacts.empty())
            return Fail(err, kExitNoContact, _("contact"),
                        found.end == LookupEnd::Answered
                            ? wxString::Format(_("no abuse contact found for %s%s"), wsRelay,
                                               found.bNoneRegistered ? _(" (the registry has none registered)") : "")
                            : wxString::Format(_("the lookup of %s ended: %s"), wsRelay, found.wsMessage));
        // The report goes to the first contact only, while the facts for the history list all that
        // were found.
        wsTo = found.contacts.front().wsAddress;
        facts.wsNetwork = NetworkOfAnswers(found.answers, wsRelay);
        for (const FoundContact& contact : found.contacts)
            facts.contacts.Add(contact.wsAddress);
    }

    ReportLogFile log(prefs);
    StringMungeTarget target(message);
    // The notes on what was munged open the report log's text. The report itself is later built
    // from the target, not from the message string.
    if (prefs.Get(Pref::AutoMungeOnSend))
        log.Add(MungeNotesText(MungeMessage(target, DefaultMungeWords(), OwnAddressesOf(sender))));

    ReportChoices choices;
    choices.wsTo = wsTo;
    choices.bMultipleRecipients = prefs.Get(Pref::MultipleRecipients);
    // The preferences hold positions, not texts, so they are resolved against the same numbered
    // lists the window's choices are filled from. A position outside the list gives an empty text.
    choices.wsSubject = ListEntry(settings, kSubjectList, prefs.Get(Pref::LastSubject));
    choices.wsPreamble = ListEntry(settings, kPreambleList, prefs.Get(Pref::LastPreamble));
    choices.bHasPreamble = !choices.wsPreamble.empty();
    choices.bDivider = prefs.Get(Pref::AddMsgHeaderDivider);
    choices.wsDivider = prefs.Get(Pref::DividerText);
    choices.bIncludeReportNmbr = prefs.Get(Pref::IncludeReportNmbr);
    choices.wsSourceIp = wsRelay;
    // The shape typed, else the one last used for this desk, else the sender's.
    ReportShapes shapes(DataFilePath(kReportShapesFile));
    wxString wsShapesProblem;
    // The shapes file is asked only when no --format was typed, and a problem with it is reported
    // without ending the run.
    choices.format = line.format ? line.format : shapes.For(wsTo, wsShapesProblem);
    if (!wsShapesProblem.empty())
        Fail(err, 0, _("report shapes"), wsShapesProblem);
    // Kilobytes become bytes: 256 gives 262144. Negative settings are raised to 0 before the cast,
    // which would otherwise turn them into a huge size.
    choices.nOriginalCapBytes = static_cast<size_t>(std::max(0, prefs.Get(Pref::ReportSizeCapKb))) * 1024;
    ReportJob job = ReportJobFor(sender, choices);
    // Stands before both the dry run and the sending, so a line break in a field stops either one,
    // with no number used.
    const wxString wsBroken = FindLineBreakInReport(job, sender);
    if (!wsBroken.empty())
        return Fail(err, kExitUsage, _("report"),
                    wxString::Format(_("the %s contains a line break, which could add commands or headers"), wsBroken));
    if (choices.bIncludeReportNmbr && sender.wsReportNmbr.empty())
        return Fail(err, kExitUsage, _("report number"),
                    _("the options include the report number, but the sender has none"));
    // The preferences are in seconds and the job wants milliseconds: 30 becomes 30000.
    job.timeouts.iConnectMs = prefs.Get(Pref::ConnectTimeout) * 1000;
    job.timeouts.iReplyMs = prefs.Get(Pref::ReplyTimeout) * 1000;
    const wxArrayString lines = SplitMessageLines(wxString::FromUTF8(target.Text()));

    // This branch returns before a number is taken or a log is written. If both options are given,
    // the file is written and standard output gets nothing.
    if (line.bDryRun || !line.wsSaveTo.empty())
    {
        // Reads the current number without taking it, so the preview shows a number while the
        // settings stay as they are.
        job.wsReportNmbr = choices.bIncludeReportNmbr ? settings.CurrentReportNmbr(line.wsSender) : wxString();
        const ComposedReport report = ComposeReport(job, lines, wxDateTime::Now());
        wxString wsProblem;
        if (!line.wsSaveTo.empty())
            return SaveReportFile(line.wsSaveTo, report, wsProblem) ? kExitSent
                                                                    : Fail(err, kExitFailure, _("save"), wsProblem);
        std::fwrite(report.bytes.data(), 1, report.bytes.size(), out);
        // fwrite may only fill a buffer, so a full disk or closed pipe can first show up in this
        // flush.
        return std::fflush(out) == 0 ? kExitSent : Fail(err, kExitFailure, _("output"), wxSysErrorMsgStr());
    }

    wxString wsTaken, wsNext, wsWhy;
    // Taken before the session, because the composed report may have to carry it. It is taken even
    // when the report does not show it; the history gets it in either case.
    const NumberTake take = TakeReportNumber(settings, line.wsSender, wsTaken, wsNext, wsWhy);
    if (take != NumberTake::Taken)
        return Fail(err, kExitFailure, _("report number"), wsWhy);
    if (choices.bIncludeReportNmbr)
        job.wsReportNmbr = wsTaken;
    facts.wsNumber = wsTaken;
    const ComposedReport report = ComposeReport(job, lines, wxDateTime::Now());

    // Opened before the IP log gets this report's line: the first start takes
    // the IP log in as it was.
    const wxString wsIpLog = prefs.Get(Pref::IpLogWanted) ? LogFilePath(prefs.Get(Pref::IpLogName)) : wxString();
    ReportHistory history;
    // A history that does not open costs a line on the error stream but does not stop the report;
    // the recording below is then skipped.
    const wxString wsHistoryOpen = OpenReportHistory(history, DataFilePath(kReportHistoryFile), wsIpLog);
    if (!wsHistoryOpen.empty())
        Fail(err, 0, _("history"), wsHistoryOpen);

    CommandHooks hooks(log, job);
    log.Add(wxString::Format(_("SMTP: %s\r\n"), job.wsServer));
    const SessionResult result = transport.Transmit(job, report, hooks, nullptr);
    // Done before the failure branch, so a password the server accepted is kept even when the
    // report itself was then refused.
    hooks.KeepTypedPassword(result);
    // Also ahead of the failure branch, so failed sessions are recorded as well as delivered ones.
    const wxString wsHistoryMiss = history.IsOpen() ? RecordInHistory(history, job, result, facts) : wxString();
    if (!wsHistoryMiss.empty())
        Fail(err, 0, _("history"), wsHistoryMiss);
    // A report whose end went out without an answer may have been delivered:
    // its number stays used and the logs say it was not confirmed.
    const bool bUnconfirmed = result.outcome == SessionOutcome::Unconfirmed;
    if (result.outcome != SessionOutcome::Delivered && !bUnconfirmed)
    {
        // The session's lines are written on failure too, but the IP log gets no record and the
        // desk's shape is not remembered.
        log.Write(err);
        ReturnReportNumber(settings, line.wsSender, wsTaken);
        const wxString wsStep = result.wsStep.empty() ? wxString(_("send")) : result.wsStep;
        switch (result.outcome)
        {
        case SessionOutcome::SocketError:
            return Fail(err, kExitNetwork, _("connect"),
                        wxString::Format("%s:%d: %s", job.wsServer, job.iPort, SocketErrorText(result.iSocketError)));
        case SessionOutcome::NoRecipient:
            return Fail(err, kExitUsage, _("recipient"), _("no recipient"));
        case SessionOutcome::EmptySubject:
            return Fail(err, kExitUsage, _("subject"), _("the subject is empty (the sender's subject list has none)"));
        case SessionOutcome::Failed:
            // When no password could be had, the reason kept by the hooks says more than the
            // session's own.
            if (!hooks.NoPassword().empty())
                return Fail(err, kExitRefused, wsStep, hooks.NoPassword());
            break;
        default:
            break;
        }
        // The server's own words (or the reason), on the one line.
        wxString wsWords = result.outcome == SessionOutcome::Refused ? result.wsReply : result.wsReason;
        // With neither a server reply nor a reason, the general text for this result is used.
        if (wsWords.empty())
            wsWords = FailureStatus(result);
        // Carriage returns go first, so each line end leaves a single separator: "550 a\r\n550 b"
        // becomes "550 a / 550 b".
        wsWords.Replace("\r", "");
        wsWords.Replace("\n", " / ");
        return Fail(err, ExitCodeOf(result.outcome), wsStep, wsWords);
    }
    // A desk's shape is remembered once a report reached it.
    wsShapesProblem.clear();
    // An unconfirmed report gets here as well, since it may have arrived.
    shapes.Remember(wsTo, job.format, wsShapesProblem);
    if (!wsShapesProblem.empty())
        Fail(err, 0, _("report shapes"), wsShapesProblem);
    log.Add(bUnconfirmed ? _("===================== END (unconfirmed) =====================\n")
                         : _("=========================== END =========================\n"));
    log.Write(err);
    wxString wsLogWhy;
    if (!wsIpLog.empty() &&
        AppendToLogFile(wsIpLog,
                        FormatIpLogRecord(result.wsSessionTime, job.wsReportNmbr, result.recipients, job.wsSourceIp,
                                          prefs.Get(Pref::IpLogCsv), bUnconfirmed) +
                            "\r\n",
                        &wsLogWhy) != LogWrite::Written)
        Fail(err, kExitFailure, _("IP log"), wsIpLog + ": " + wsLogWhy);
    // The report is already out, so unwritten settings are mentioned but the exit status stays
    // that of the sending.
    if (bSettingsUnwritten)
        Fail(err, kExitFailure, _("settings"), wxString::Format(_("%s could not be written"), settings.Path()));
    // Comes last, so an unconfirmed report has its log entries and its used number before the run
    // ends with status 6.
    if (bUnconfirmed)
        return Fail(err, ExitCodeOf(result.outcome), result.wsStep, result.wsReason + "; " + UnconfirmedText());
    return kExitSent;
}
