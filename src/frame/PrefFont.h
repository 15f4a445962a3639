// Fonts kept as four settings: face name, point size, weight and style (the
// toolkit's codes; the old codes 90-92 are read too).
#pragma once

#include "core/config/Preferences.h"

#include <wx/font.h>

// Line spacing of the Message field, in tenths of a line.
constexpr int kMessageLineSpacing = 9;

wxFont FontFromPrefs(const Preferences& prefs, const FontSettings& keys);
void StoreFontPrefs(Preferences& prefs, const FontSettings& keys, const wxFont& font);
