// Shared by the generated layouts: sizes that keep every control in sight.
#pragma once

#include <wx/sizer.h>
#include <wx/toplevel.h>

// The size at which the theme's controls of the laid-out window all show
// becomes its minimum size: the toolkit then grows any smaller size it is
// given (a designed one, a stored one, the user's) to it.
inline void KeepLayoutInSight(wxTopLevelWindow* window)
{
    const wxSize fitting = window->GetSizer()->ComputeFittingWindowSize(window);
    window->SetMinSize(fitting);
    wxSize size = window->GetSize();
    size.IncTo(fitting);
    window->SetSize(size);
    window->Layout();
}

// Gives the window its designed size, or more when the theme's controls
// need more room than the design allowed for.
inline void ApplyDesignSize(wxTopLevelWindow* window, wxSizer* sizer, const wxSize& designed)
{
    window->SetSizer(sizer);
    window->SetSize(designed);
    KeepLayoutInSight(window);
}
