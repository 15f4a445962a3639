// Lines of a megabyte without a break, one for each highlighting pass: each
// is a long run where a search could start at every position.
#pragma once

#include <string>
#include <vector>

struct MegabyteLine
{
    const char* pass;
    std::string text;
};

inline std::vector<MegabyteLine> MegabyteLines()
{
    constexpr size_t kSize = 1024 * 1024;
    const auto repeat = [](const std::string& unit) {
        std::string text;
        while (text.size() < kSize)
            text += unit;
        return text;
    };
    return {
        {"email", std::string(kSize, 'x') + "@a.bc"},
        {"url", "http://" + repeat("a.")},
        {"ipv4", repeat("1234567890")},
        {"words", repeat("unknowReceived: froabusReferraWhoipostmasteHostmaste")},
    };
}
