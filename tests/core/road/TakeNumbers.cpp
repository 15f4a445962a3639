// Takes a sender's report number again and again from a settings file, as
// a copy of the program beside others would: "norvex-take-numbers FILE
// SENDER COUNT" prints each number taken on a line of its own.
#include "core/config/SettingsFile.h"
#include "core/road/RecordReport.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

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
        // A copy of the program takes one number a report, never back to back:
        // the lock is polled, so a copy that took it again at once could keep
        // the other waiting past its bound on a slow disk.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}
