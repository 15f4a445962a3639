// Whether bytes are a mail message at all, before they reach the queue.
#pragma once

#include <string>
#include <string_view>

// Empty when the bytes start with a header block (a field name, a colon),
// else why not, in words for a line shown to the user.
std::string WhyNotAMessage(std::string_view bytes);
