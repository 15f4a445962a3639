// Report numbers: a prefix followed by a decimal counter.
#pragma once

#include <wx/string.h>

// The report number that follows wsCurrent; false when wsCurrent has no
// counter that can advance.
bool AdvanceReportNumber(const wxString& wsCurrent, wxString& wsNext);
