// One replacement of a byte range of a text, and applying a list of them.
#pragma once

#include "core/text/TextMatcher.h"

#include <string>
#include <string_view>
#include <vector>

struct TextEdit
{
    ByteRange range;
    std::string text;
};
using TextEdits = std::vector<TextEdit>;

// The text with every edit made; the edits are in order and do not overlap.
std::string ApplyEdits(std::string_view text, const TextEdits& edits);
