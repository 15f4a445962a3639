// The texts a reader of a message sees: every text/plain and text/html part,
// its transfer encoding undone and its character set made UTF-8, read with
// GMime. What does not read as a MIME message is one plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MessageText
{
    bool bHtml = false;
    std::string utf8;
};

std::vector<MessageText> ReadMessageTexts(std::string_view message);
