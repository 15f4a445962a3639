// What the options dialog asks of the window that opened it.
#pragma once

#include <wx/string.h>

class OptionsHost
{
public:
    // "Check Now!": offers a newer web copy of the registry; the registry
    // file in use afterwards.
    virtual wxString CheckRegistryNow() = 0;
    // The "Clear" of a log box: empties the report log file or the IP log
    // file after the user confirms.
    virtual void ClearLogFile(bool bIpLog) = 0;
    // A log file switched on or off enables or disables its menu item.
    virtual void EnableLogMenuItem(int id, bool bEnable) = 0;

protected:
    ~OptionsHost() = default;
};
