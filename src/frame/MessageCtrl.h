// The text pane used for the Message field and the WhoIs results: a
// Scintilla editor that the user can select in but not type into.
// Positions are byte offsets into the text's UTF-8 form.
#pragma once

#include "core/text/TextEdit.h"

#include <wx/stc/stc.h>

#include <string_view>
#include <utility>
#include <vector>

class MessageCtrl : public wxStyledTextCtrl
{
public:
    MessageCtrl(wxWindow* parent, wxWindowID id);

    // Replaces the whole text without keeping an undo history. NUL characters are kept.
    void ReplaceAllText(const wxString& text);
    // The same with text that is already UTF-8 bytes; the styles start at the base style.
    void ReplaceAllBytes(std::string_view bytes);

    // The font of every style; the colours and the line spacing stay.
    void SetMessageFont(const wxFont& font);
    // Line spacing in tenths of a line (10 is the font's own).
    void SetLineSpacing(int iTenths);

    // Scrolls so that a position is visible, leaving the caret and selection alone.
    void ScrollToPosition(int pos);

    // Appends text at the end, keeping the pane read-only to the user.
    void AppendReadOnly(const wxString& text);

    // The text as UTF-8 bytes, without a copy; valid until the text next changes.
    std::string_view GetBytes() const;

    // Gives the whole text the base colours and drops every highlight.
    void ApplyBaseStyle(const wxColour& foreground, const wxColour& background);

    // Paints the ranges with one colour in a single styling call: the text colour
    // when bForeground is set, else the background; the other colour of each byte
    // stays as it was. Later calls paint over earlier ones.
    void ApplyColour(const ByteRanges& ranges, const wxColour& colour, bool bForeground);

    // The colours of the byte at a position (for checks and tests).
    wxColour GetForegroundAt(int pos) const;
    wxColour GetBackgroundAt(int pos) const;

    // Makes the edits in one rebuild of the text; the bytes outside the edited
    // ranges keep their colours, the inserted text gets the base colours.
    void ReplaceRanges(const TextEdits& edits);

    // The number of characters from the start of a position's line to the position.
    int CharColumn(int pos);

private:
    using Colours = std::pair<wxColour, wxColour>; // text, background

    // The style number with these colours, created on first use.
    int StyleFor(const Colours& colours);
    void DefineStyle(int iStyle, const Colours& colours);
    // Style bytes of a range, read from the control.
    std::vector<char> StyleBytes(int start, int end);

    // Colours of the styles in use, indexed by slot (see StyleFor).
    std::vector<Colours> m_styles;
    int m_iLineSpacing = 10;
};
