// Network work that the user waits for, off the window's thread.
#pragma once

#include <wx/string.h>

#include <functional>

class StopSignal;
class wxWindow;

// Runs `work` as a BackgroundJob of parent (not null) while a progress box with Cancel keeps
// the window drawn and answering; Cancel raises the stop `work` is given and
// waits for it to end (network waits end within about a second). False when
// the user cancelled.
bool RunWithProgress(wxWindow* parent, const wxString& wsTitle, const wxString& wsMessage,
                     const std::function<void(const StopSignal&)>& work);
