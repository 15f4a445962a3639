// The one clock of every network wait: a point in monotonic time that a
// wait may not pass, however many polls it takes.
#pragma once

#include <chrono>

class Deadline
{
public:
    explicit Deadline(long long llFromNowMs) : m_at(Now() + std::chrono::milliseconds(llFromNowMs)) {}

    // Milliseconds still left, 0 once the deadline has passed.
    long long LeftMs() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_at - Now()).count();
        return left > 0 ? left : 0;
    }
    bool Passed() const { return LeftMs() == 0; }

private:
    static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }

    std::chrono::steady_clock::time_point m_at;
};
