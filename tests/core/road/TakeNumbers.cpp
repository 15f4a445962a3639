// Takes a sender's report number again and again from a settings file, as
// a copy of the program beside others would: "norvex-take-numbers FILE
// SENDER COUNT" prints each number taken on a line of its own.
#include "core/config/SettingsFile.h"
#include "core/road/RecordReport.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (argc != 4 || !toolkit.IsOk())
        return 2;
    SettingsFile settings("Norvex", wxString::FromUTF8(argv[1]), nullptr);
    for (int i = std::atoi(argv[3]); i > 0; --i)
    {
        wxString wsTaken, wsNext, wsWhy;
        if (TakeReportNumber(settings, wxString::FromUTF8(argv[2]), wsTaken, wsNext, wsWhy) != NumberTake::Taken)
        {
            std::fprintf(stderr, "%s\n", static_cast<const char*>(wsWhy.utf8_str()));
            return 1;
        }
        std::printf("%s\n", static_cast<const char*>(wsTaken.utf8_str()));
    }
    return 0;
}
