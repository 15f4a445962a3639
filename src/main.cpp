#include "app/Norvex.h"
#include "core/cli/CommandLine.h"
#include "core/cli/ReportCommand.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

// The window opens unless the command line asks for something without one.
int main(int argc, char** argv)
{
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.mode == CommandLine::Mode::Window)
        return wxEntry(argc, argv);
    return RunCommandLine(line);
}
