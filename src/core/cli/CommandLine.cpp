/*
 * Turns the argument list into a CommandLine by looking each argument up in a table of options. A
 * row says whether its option takes a value and holds the function that stores and checks it.
 * Parsing stops at the first mistake and returns a fresh CommandLine in Help mode with the error
 * text, so nothing of a half-read line reaches the caller. Rules that span several options are
 * checked after the loop, once the whole line is known.
 */
#include "core/cli/CommandLine.h"

#include <wx/intl.h>

#include <functional>
#include <vector>

namespace
{
// One option of the table. A new option needs a row here, a field to store into and a line in the
// help text.
struct OptionRow
{
    const char* name;
    bool bValue; // takes the next argument
    std::function<bool(CommandLine&, const wxString&)> take; // false: the value is wrong
};

const std::vector<OptionRow>& Options()
{
    // Built on the first call and constant from then on, so the parser may keep pointers to its
    // rows.
    static const std::vector<OptionRow> rows = {
        {"--help", false, [](CommandLine& c, const wxString&) { c.mode = CommandLine::Mode::Help; return true; }},
        {"--version", false, [](CommandLine& c, const wxString&) { c.mode = CommandLine::Mode::Version; return true; }},
        {"--report", true,
         [](CommandLine& c, const wxString& ws) {
             c.mode = CommandLine::Mode::Report;
             c.wsMessage = ws;
             // The value is stored before it is judged; that does no harm, because a false return
             // makes the parser discard the whole CommandLine.
             return !ws.empty();
         }},
        {"--sender", true, [](CommandLine& c, const wxString& ws) { c.wsSender = ws; return !ws.empty(); }},
        {"--to", true, [](CommandLine& c, const wxString& ws) { c.wsTo = ws; return !ws.empty(); }},
        {"--format", true,
         [](CommandLine& c, const wxString& ws) {
             // The typed name must match the lower-case form exactly, so "arf" is taken and "ARF"
             // is an error.
             for (ReportFormat format :
                  {ReportFormat::Text, ReportFormat::Arf, ReportFormat::Attached, ReportFormat::Headers})
                 if (ws == ReportFormatName(format).Lower())
                 {
                     c.format = format;
                     return true;
                 }
             return false;
         }},
        {"--dry-run", false, [](CommandLine& c, const wxString&) { c.bDryRun = true; return true; }},
        {"--save", true, [](CommandLine& c, const wxString& ws) { c.wsSaveTo = ws; return !ws.empty(); }},
    };
    return rows;
}

// Starts from a new CommandLine, so options already read are dropped along with the faulty one.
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
    for (int i = 1; i < argc; ++i)
    {
        wxString wsArg = wxString::FromUTF8(argv[i]);
        wxString wsValue;
        bool bInline = false;
        // "--name=value" as well as "--name value".
        if (wsArg.StartsWith("--") && wsArg.Contains("="))
        {
            // The split is at the first equals sign, so "--save=a=b" gives the option "--save" and
            // the value "a=b".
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
        // An inline value counts as given even when it is empty: "--sender=" does not swallow the
        // next argument but fails in the row's own check, and "--dry-run=" is refused because that
        // option takes no value.
        if (row->bValue && !bInline)
        {
            if (i + 1 >= argc)
                return UsageError(wxString::Format(_("%s needs a value"), wsArg));
            // The next argument is taken whatever it looks like, which is how "--report -" gets
            // its "-". The increment keeps the loop from reading it again as an option.
            wsValue = wxString::FromUTF8(argv[++i]);
        }
        else if (!row->bValue && bInline)
            return UsageError(wxString::Format(_("%s takes no value"), wsArg));
        if (!row->take(line, wsValue))
            return UsageError(wxString::Format(_("%s: \"%s\" is not a value it takes"), wsArg, wsValue));
        bAny = true;
    }
    // An empty command line leaves here in Window mode, with no error.
    if (!bAny || line.mode != CommandLine::Mode::Report)
    {
        // --help and --version win over everything; options of a report need --report.
        if (bAny && line.mode == CommandLine::Mode::Window)
            return UsageError(_("--sender, --to, --format, --dry-run and --save go with --report"));
        return line;
    }
    // Checked after the loop, so --sender may stand before or after --report.
    if (line.wsSender.empty())
        return UsageError(_("--report needs --sender NAME"));
    return line;
}

// The option names and exit statuses repeat the table above and the ExitCode values, so a change
// to either must be made here too. The text is a single translatable string.
wxString CommandLineHelp()
{
    return _("Usage: Norvex [--help | --version]\n"
             "       Norvex --report FILE|- --sender NAME [--to ADDRESS]\n"
             "              [--format text|arf|attached|headers] [--dry-run | --save FILE]\n"
             "\n"
             "Without options the window opens.\n"
             "\n"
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
             "  0  sent (with --dry-run or --save: written)\n"
             "  1  the message, the settings or the keyring could not be read or written\n"
             "  2  wrong command line or sender configuration\n"
             "  3  no untrusted relay in the message's Received lines\n"
             "  4  no abuse contact found for the relay\n"
             "  5  the server refused the report, or it could not be sent safely\n"
             "  6  no connection to the server, a time-out or a broken connection\n");
}
