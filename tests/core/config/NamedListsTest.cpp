// The numbered lists of the settings file.
#include "core/config/NamedLists.h"
#include "support/StringLists.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace
{
using norvex_test::Texts;

TEST(NumberedList, ReadsInNumericOrderAndRewritesFromZero)
{
    wxStringInputStream in("[L/10]\nK=ten\n[L/2]\nK=two\n[L/x]\nK=ex\n[L/-1]\nK=minus\n[L/0]\nK=zero\n[L/1]\n");
    wxFileConfig config(in);
    config.SetPath("/Somewhere");

    EXPECT_EQ(ReadNumberedList(config, "/L", "K"), Texts({"zero", "", "two", "ten", "minus", "ex"}));
    EXPECT_EQ(config.GetPath(), "/Somewhere");

    WriteNumberedList(config, "/L", "K", Texts({"a", "b"}));
    EXPECT_EQ(config.GetPath(), "/Somewhere");
    EXPECT_EQ(ListSubgroups(config, "/L"), Texts({"0", "1"}));
    EXPECT_EQ(ReadNumberedList(config, "/L", "K"), Texts({"a", "b"}));
    EXPECT_TRUE(ReadNumberedList(config, "/None", "K").empty());
}

} // namespace
