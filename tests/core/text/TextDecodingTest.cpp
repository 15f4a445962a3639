#include "core/text/TextDecoding.h"

#include <gtest/gtest.h>

namespace
{
TEST(TextDecoding, OnlyStandardUtf8CountsAsUtf8)
{
    struct Case
    {
        std::string bytes;
        bool bUtf8;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {std::string("zero\0byte", 9), true},
        {"M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", true}, // up to U+10FFFF
        {"M\xfcller", false},                                                 // Latin-1
        {"\xf4\xad\x9a\x99", false},                                          // beyond U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\xed\xa0\x80", false},      // a surrogate half
        {"\xc0\xaf", false},          // overlong "/"
        {"\xe0\x80\xaf", false},      // overlong "/"
        {"\xf0\x80\x80\xaf", false},  // overlong "/"
        {"cut \xe2\x82", false},
        {"\x80 alone", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(IsUtf8(c.bytes), c.bUtf8);
        // Whatever the bytes, the text can be written out again as UTF-8.
        const wxString text = TextOfBytes(c.bytes);
        EXPECT_EQ(text.empty(), c.bytes.empty());
        EXPECT_EQ(text.utf8_string(), c.bUtf8 ? c.bytes : Utf8OrLatin1(c.bytes));
    }
    // Not UTF-8: one character per byte.
    EXPECT_EQ(TextOfBytes("\xf4\xad\x9a\x99").length(), 4u);
}

TEST(TextDecoding, ValuesThatAreNoCharactersBecomeTheReplacementCharacter)
{
    wxString text = "a";
    text += wxUniChar(0x12D699);
    text += wxUniChar(0xD800);
    text += wxUniChar(0x10FFFF);
    const wxString valid = WithValidCharacters(text);
    EXPECT_EQ(valid, wxString("a") + wxUniChar(0xFFFD) + wxUniChar(0xFFFD) + wxUniChar(0x10FFFF));
    EXPECT_FALSE(valid.utf8_string().empty());
}
} // namespace
