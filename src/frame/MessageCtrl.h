// The text pane used for the Message field and the WhoIs results: a
// Scintilla editor that the user can select in but not type into.
#pragma once

#include <wx/stc/stc.h>

class MessageCtrl : public wxStyledTextCtrl
{
public:
    MessageCtrl(wxWindow* parent, wxWindowID id);

    // Replaces the whole text without keeping an undo history.
    void ReplaceAllText(const wxString& text);

    // The font of every style, with the tighter line spacing of the Message field.
    void SetMessageFont(const wxFont& font);

    // Appends text at the end, keeping the pane read-only to the user.
    void AppendReadOnly(const wxString& text);
};
