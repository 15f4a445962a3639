// Fonts kept in the preference table as four entries in a row: face name,
// point size, weight and style (the toolkit's codes; the old codes 90-92 are read too).
#pragma once

#include <wx/font.h>

// Line spacing of the Message field, in tenths of a line.
constexpr int kMessageLineSpacing = 9;

wxFont FontFromPrefs(int ieName);
void StoreFontPrefs(int ieName, const wxFont& font);
