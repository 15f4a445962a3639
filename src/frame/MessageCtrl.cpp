#include "frame/MessageCtrl.h"

MessageCtrl::MessageCtrl(wxWindow* parent, wxWindowID id)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxVSCROLL | wxHSCROLL)
{
    SetCodePage(wxSTC_CP_UTF8);
    SetUndoCollection(false);
    SetMarginWidth(1, 0);
    SetReadOnly(true);
}

void MessageCtrl::ReplaceAllText(const wxString& text)
{
    SetReadOnly(false);
    SetText(text);
    EmptyUndoBuffer();
    SetReadOnly(true);
}

void MessageCtrl::AppendReadOnly(const wxString& text)
{
    SetReadOnly(false);
    AppendText(text);
    SetReadOnly(true);
}

void MessageCtrl::SetMessageFont(const wxFont& font)
{
    StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    StyleClearAll();
}
