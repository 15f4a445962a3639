// What stays of a report: its number, taken from the sender's counter in the
// settings file, and the report log and IP log lines.
#pragma once

#include <wx/string.h>

class SettingsFile;

enum class NumberTake
{
    Taken,    // wsTaken is the report's; the file holds the next one
    NotSaved, // wsTaken is the report's; the next one could not be written, but the
              // store holds it, so this program does not give wsTaken again
    Locked    // another copy of the program holds the settings file: nothing taken
};

// Under the settings lock: the sender's report number as the file holds it
// now (wsTaken), with the counter advanced past it and written. A number
// that cannot advance (none, or no digits at its end) is taken as it is.
// wsNext is the advanced number, wsError why NotSaved or Locked.
NumberTake TakeReportNumber(SettingsFile& settings, const wxString& wsSender, wxString& wsTaken, wxString& wsNext,
                            wxString& wsError);

// Gives back a number nothing was sent with, when no one has taken the next
// one since.
void ReturnReportNumber(SettingsFile& settings, const wxString& wsSender, const wxString& wsTaken);
