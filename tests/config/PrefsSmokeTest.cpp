#include "config/Preferences.h"
#include <gtest/gtest.h>
TEST(Smoke, TableHasEntries) { EXPECT_EQ(IE_COUNT, 58); }
