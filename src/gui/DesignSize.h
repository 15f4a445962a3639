// Shared by the generated dialog layouts.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>

// Gives the window its designed size, or more when the theme's controls
// need more room than the design allowed for.
inline void ApplyDesignSize(wxWindow* window, wxSizer* sizer, const wxSize& designed)
{
    window->SetSizer(sizer);
    const wxSize fitting = sizer->ComputeFittingWindowSize(window);
    window->SetSize(std::max(designed.x, fitting.x), std::max(designed.y, fitting.y));
    window->Layout();
}
