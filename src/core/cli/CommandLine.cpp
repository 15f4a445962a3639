#include "core/cli/CommandLine.h"

#include <wx/intl.h>

#include <functional>
#include <vector>

namespace
{
struct OptionRow
{
    const char* name;
    bool bValue; // takes the next argument
    bool bReportOption; // only with --report
    std::function<bool(CommandLine&, const wxString&)> take; // false: the value is wrong
};

const std::vector<OptionRow>& Options()
{
    static const std::vector<OptionRow> rows = {
        {"--help", false, false, [](CommandLine& c, const wxString&) { c.mode = CommandLine::Mode::Help; return true; }},
        {"--version", false, false, [](CommandLine& c, const wxString&) { c.mode = CommandLine::Mode::Version; return true; }},
        {"--report", true, false,
         [](CommandLine& c, const wxString& ws) {
             c.mode = CommandLine::Mode::Report;
             c.wsMessage = ws;
             return !ws.empty();
         }},
        {"--queue", true, false,
         [](CommandLine& c, const wxString& ws) {
             c.mode = CommandLine::Mode::Queue;
             c.wsMessage = ws;
             return !ws.empty();
         }},
        {"--sender", true, true, [](CommandLine& c, const wxString& ws) { c.wsSender = ws; return !ws.empty(); }},
        {"--to", true, true, [](CommandLine& c, const wxString& ws) { c.wsTo = ws; return !ws.empty(); }},
        {"--format", true, true,
         [](CommandLine& c, const wxString& ws) {
             for (ReportFormat format :
                  {ReportFormat::Text, ReportFormat::Arf, ReportFormat::Attached, ReportFormat::Headers})
                 if (ws == ReportFormatName(format).Lower())
                 {
                     c.format = format;
                     return true;
                 }
             return false;
         }},
        {"--dry-run", false, true, [](CommandLine& c, const wxString&) { c.bDryRun = true; return true; }},
        {"--save", true, true, [](CommandLine& c, const wxString& ws) { c.wsSaveTo = ws; return !ws.empty(); }},
    };
    return rows;
}

CommandLine UsageError(const wxString& wsError)
{
    CommandLine line;
    line.mode = CommandLine::Mode::Help;
    line.wsError = wsError;
    return line;
}
} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    bool bAny = false;
    bool bReportOptions = false;
    for (int i = 1; i < argc; ++i)
    {
        wxString wsArg = wxString::FromUTF8(argv[i]);
        if (!wsArg.StartsWith("-") && !wsArg.empty())
        {
            line.files.push_back(wsArg);
            continue;
        }
        wxString wsValue;
        bool bInline = false;
        // "--name=value" as well as "--name value".
        if (wsArg.StartsWith("--") && wsArg.Contains("="))
        {
            wsValue = wsArg.AfterFirst('=');
            wsArg = wsArg.BeforeFirst('=');
            bInline = true;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& r : Options())
            if (wsArg == r.name)
                row = &r;
        if (!row)
            return UsageError(wxString::Format(_("unknown argument \"%s\""), wsArg));
        if (row->bValue && !bInline)
        {
            if (i + 1 >= argc)
                return UsageError(wxString::Format(_("%s needs a value"), wsArg));
            wsValue = wxString::FromUTF8(argv[++i]);
        }
        else if (!row->bValue && bInline)
            return UsageError(wxString::Format(_("%s takes no value"), wsArg));
        if (!row->take(line, wsValue))
            return UsageError(wxString::Format(_("%s: \"%s\" is not a value it takes"), wsArg, wsValue));
        bAny = true;
        bReportOptions |= row->bReportOption;
    }
    if (!line.files.empty() && line.mode != CommandLine::Mode::Window && line.mode != CommandLine::Mode::Help &&
        line.mode != CommandLine::Mode::Version)
        return UsageError(wxString::Format(_("\"%s\": files to open go without options"), line.files[0]));
    if (!bAny || line.mode != CommandLine::Mode::Report)
    {
        // --help and --version win over everything; options of a report need --report.
        if (bReportOptions && (line.mode == CommandLine::Mode::Window || line.mode == CommandLine::Mode::Queue))
            return UsageError(_("--sender, --to, --format, --dry-run and --save go with --report"));
        return line;
    }
    if (line.wsSender.empty())
        return UsageError(_("--report needs --sender NAME"));
    return line;
}

wxString CommandLineHelp()
{
    return _("Usage: Norvex [FILE...]\n"
             "       Norvex --help | --version\n"
             "       Norvex --report FILE|- --sender NAME [--to ADDRESS]\n"
             "              [--format text|arf|attached|headers] [--dry-run | --save FILE]\n"
             "       Norvex --queue FILE|-\n"
             "\n"
             "Without options the window opens; the messages in each FILE (a message, an mbox, a Maildir\n"
             "or a folder of .eml files) fill its queue.\n"
             "\n"
             "  --queue FILE|-    add the message or mailbox in FILE (\"-\": standard input, as a mail\n"
             "                    program's \"pipe to program\" filter hands it over) to the window's queue\n"
             "                    and return at once, whether the window is open or not\n"
             "  --report FILE|-   report the spam message in FILE (\"-\": standard input) without a window:\n"
             "                    pick the relay, find its abuse contact, munge, compose and send the report\n"
             "                    with the settings the window uses; then advance the report number and\n"
             "                    write the report log and the IP log\n"
             "  --sender NAME     the sender configuration to send with\n"
             "  --to ADDRESS      send to ADDRESS instead of the abuse contact found for the relay\n"
             "  --format SHAPE    the report's shape: text (the message inline), arf (the Abuse Reporting\n"
             "                    Format), attached (the message attached) or headers (its headers only);\n"
             "                    without it, the shape last used for the recipient's domain, else the sender's\n"
             "  --dry-run         write the report to standard output; send and change nothing\n"
             "  --save FILE       write the report to FILE (as a .eml file); send and change nothing\n"
             "  --help            this text\n"
             "  --version         the program's version\n"
             "\n"
             "The password of the sender's login comes from the keyring; when none is stored it is asked\n"
             "for on the terminal.\n"
             "\n"
             "Exit status:\n"
             "  0  sent (with --dry-run or --save: written; with --queue: queued)\n"
             "  1  the message, the settings or the keyring could not be read or written\n"
             "  2  wrong command line or sender configuration\n"
             "  3  no untrusted relay in the message's Received lines\n"
             "  4  no abuse contact found for the relay\n"
             "  5  the server refused the report, or it could not be sent safely\n"
             "  6  no connection to the server, a time-out or a broken connection\n");
}
