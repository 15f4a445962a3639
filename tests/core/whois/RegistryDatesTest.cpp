// Which registry date counts as newer.
#include "core/whois/RegistryUpdate.h"

#include <gtest/gtest.h>

namespace
{

TEST(RegistryDates, OnlyARealLaterDateIsNewer)
{
    struct Case
    {
        const char* current;
        const char* latest;
        bool earlier;
    } cases[] = {
        {"2015-05-01", "2025-10-10", true},  {"2025-10-10", "2025-10-10", false}, {"2025-10-11", "2025-10-10", false},
        {"0000-01-01", "2025-10-10", true},  {"", "2025-10-10", true},            {"garbage", "2025-10-10", true},
        {"2015-05-01", "", false},           {"2015-05-01", "2025-13-45", false}, {"2015-05-01", "2025-10-10x", false},
        {"2015-05-01", "../../2099-01-01", false}, {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRegistryDateEarlier(c.current, c.latest), c.earlier) << c.current << " vs " << c.latest;
}

} // namespace
