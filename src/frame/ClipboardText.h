// The text on the clipboard, whatever its encoding.
#pragma once

#include <string>

// The clipboard's text as UTF-8. Where the clipboard hands over bytes (GTK),
// they are taken as they are and anything that is not valid UTF-8 is read as
// Latin-1: the toolkit's own text reading gives an empty text for such bytes.
// False when the clipboard offers no text. The caller holds the clipboard open.
bool ReadClipboardText(std::string& utf8);
