// Which session bus tests/servers/with-keyring.sh runs the tests on:
// "keyring", "none" or "silent"; empty outside it.
#pragma once

#include <cstdlib>
#include <string>

namespace norvex_test
{
inline std::string KeyringMode()
{
    const char* mode = std::getenv("NORVEX_KEYRING_TEST");
    return mode ? mode : "";
}
} // namespace norvex_test
