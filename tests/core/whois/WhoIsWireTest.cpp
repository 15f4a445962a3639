#include "core/whois/WhoIsWire.h"

#include <gtest/gtest.h>

#include <wx/socket.h>

namespace
{
wxString DecodeAll(WhoIsChunkDecoder& decoder, const std::string& bytes)
{
    wxString text;
    EXPECT_TRUE(decoder.Decode(bytes.data(), bytes.size(), text));
    return text;
}

TEST(WhoIsWire, ChunksDecodeAsUtf8OrLatin1)
{
    WhoIsChunkDecoder decoder;
    EXPECT_EQ(DecodeAll(decoder, "person: M\xfcller\n"), wxString::FromUTF8("person: M\xc3\xbcller\n"));
    EXPECT_EQ(DecodeAll(decoder, "person: M\xc3\xbcller\n"), wxString::FromUTF8("person: M\xc3\xbcller\n"));
    EXPECT_EQ(DecodeAll(decoder, "\xef\xbb\xbfplain"), "plain");
    // Only the part before a zero byte counts.
    EXPECT_EQ(DecodeAll(decoder, std::string("before\0after", 12)), "before");
    EXPECT_EQ(DecodeAll(decoder, std::string("\0after", 6)), "");
}

TEST(WhoIsWire, Utf8SequenceCutBetweenChunksKeepsItsCharacter)
{
    WhoIsChunkDecoder decoder;
    // "Straße" with its two-byte character split across two reads.
    EXPECT_EQ(DecodeAll(decoder, "Stra\xc3"), "Stra");
    EXPECT_EQ(DecodeAll(decoder, "\x9f" "e \xe2\x82"), wxString::FromUTF8("\xc3\x9f" "e "));
    EXPECT_EQ(decoder.Flush(), wxString::FromUTF8("\xc3\xa2\xc2\x82"));  // the cut euro sign, as Latin-1
    EXPECT_EQ(decoder.Flush(), "");
}

TEST(WhoIsWire, ChunkThatDecodesToNothingIsAFailure)
{
    WhoIsChunkDecoder decoder;
    wxString text = "unchanged";
    EXPECT_FALSE(decoder.Decode("\xef\xbb\xbf", 3, text));
    EXPECT_TRUE(text.empty());
}

TEST(WhoIsWire, SocketErrorNames)
{
    EXPECT_EQ(WhoIsSocketErrorName(wxSOCKET_NOERROR), "");
    EXPECT_EQ(WhoIsSocketErrorName(wxSOCKET_INVOP), "wxSOCKET_INVOP ");
    EXPECT_EQ(WhoIsSocketErrorName(wxSOCKET_NOHOST), "wxSOCKET_NOHOST ");
    EXPECT_EQ(WhoIsSocketErrorName(wxSOCKET_INVPORT), "wxSOCKET_INVPORT  ");
    EXPECT_EQ(WhoIsSocketErrorName(wxSOCKET_MEMERR), "wxSOCKET_MEMERR  ");
    EXPECT_EQ(WhoIsSocketErrorName(10), "");
    EXPECT_EQ(WhoIsSocketErrorName(-1), "");
}
} // namespace
