// Waiting for something that the toolkit's event loop brings about, in either
// test program (with or without windows).
#pragma once

#include <functional>

namespace norvex_test
{

// Runs the event loop until the condition holds; false after a time-out.
bool RunUntil(const std::function<bool()>& condition, int iTimeoutMs = 10000);

} // namespace norvex_test
