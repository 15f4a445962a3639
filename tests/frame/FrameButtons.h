// Finds main-window buttons that share a label ("New", "Edit", "Delete")
// by their tooltips.
#pragma once

#include <wx/window.h>

namespace norvex_test
{

inline wxWindow* ButtonWithTip(wxWindow* parent, const wxString& tip)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->GetToolTipText() == tip)
            return child;
        if (wxWindow* found = ButtonWithTip(child, tip))
            return found;
    }
    return nullptr;
}

} // namespace norvex_test
