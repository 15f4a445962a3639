// A password typed on the terminal, without echo.
#pragma once

#include <wx/string.h>

// False when standard input is not a terminal or nothing was typed.
bool AskPasswordOnTerminal(const wxString& wsPrompt, wxString& wsPassword);
