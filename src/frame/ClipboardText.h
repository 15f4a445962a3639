// The text on the clipboard, whatever its encoding.
#pragma once

#include <string>

// Reads the text of the first text format the clipboard offers as bytes and
// gives it as UTF-8, reading bytes that are not valid UTF-8 as Latin-1 (the
// toolkit's own reading gives an empty text for them). False when the
// clipboard offers no text. The caller holds the clipboard open.
bool ReadClipboardText(std::string& utf8);
