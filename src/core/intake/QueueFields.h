// What a queue row shows of a message before it is looked at: when it was
// received, who it claims to be from, its subject.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct QueueFields
{
    // Seconds since 1970 (UTC) in the top Received header, else the Date
    // header; 0 when neither holds a date.
    std::int64_t iReceived = 0;
    std::string from;    // decoded, UTF-8
    std::string subject; // decoded, UTF-8
};

// Reads only the header block; the encoded words and the character sets of
// 8-bit headers are decoded.
QueueFields ReadQueueFields(std::string_view message);
// Only the date, for a row that shows the rest when it is on screen.
std::int64_t ReadReceivedTime(std::string_view message);
