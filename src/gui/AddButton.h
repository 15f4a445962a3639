// Shared by the generated layouts: a button with its tooltip, added to a sizer.
#pragma once

#include <wx/button.h>
#include <wx/sizer.h>

inline wxButton* AddButton(wxWindow* parent, wxSizer* sizer, wxWindowID id, const wxString& label,
                           const wxString& tooltip, int flags = wxALL)
{
    auto* button = new wxButton(parent, id, label);
    if (!tooltip.empty())
        button->SetToolTip(tooltip);
    sizer->Add(button, 0, flags, 5);
    return button;
}
