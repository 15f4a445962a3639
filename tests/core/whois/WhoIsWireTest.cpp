#include "core/whois/WhoIsReferral.h"
#include "core/whois/WhoIsWire.h"

#include <gtest/gtest.h>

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
    // A zero byte shows as the replacement character; nothing after it is lost.
    const wxString replacement(wxUniChar(0xFFFD));
    EXPECT_EQ(DecodeAll(decoder, std::string("hidden\0abuse@hidden.example", 27)),
              "hidden" + replacement + "abuse@hidden.example");
    EXPECT_EQ(DecodeAll(decoder, std::string("\0M\xfcller", 7)), replacement + wxString::FromUTF8("M\xc3\xbcller"));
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

TEST(WhoIsWire, ByteOrderMarkAloneIsNoFailure)
{
    WhoIsChunkDecoder decoder;
    wxString text = "unchanged";
    EXPECT_TRUE(decoder.Decode("\xef\xbb\xbf", 3, text));
    EXPECT_TRUE(text.empty());
    // A UTF-16 mark followed by half a character gives nothing: that is a failure.
    EXPECT_FALSE(decoder.Decode("\xff\xfe" "A", 3, text));
}

// Bytes that read as a value beyond U+10FFFF give a replacement character, so
// the line can be shown and searched like any other.
TEST(WhoIsWire, ReferralWithInvalidUtf8GivesALine)
{
    WhoIsChunkDecoder decoder;
    const wxString answer = DecodeAll(decoder, "ReferralServer: whois://who\xf4\xad\x9a\x99is.example.net\n");
    EXPECT_EQ(answer, "ReferralServer: whois://who" + wxString(wxUniChar(0xFFFD)) + "is.example.net\n");
    EXPECT_FALSE(answer.utf8_string().empty());
    const WhoIsReferral referral = FindWhoIsReferral(answer);
    EXPECT_EQ(referral.kind, WhoIsReferral::Kind::Unusable);
    EXPECT_EQ(referral.wsProblem, "not a host name");
}

TEST(WhoIsWire, ServerNamesMustBeHostNamesOrAddresses)
{
    for (const char* good : {"whois.ripe.net", "WHOIS.APNIC.NET", "127.0.0.1", "rwhois-1.example.net", "2001:db8::1"})
        EXPECT_TRUE(IsWhoIsHostName(good)) << good;
    for (const char* bad : {"", "whois.ripe.net\nRCPT", "whois ripe net", "Default - IANA", "-whois.net",
                            "whois.ripe.net:43", "whois_ripe.net"})
        EXPECT_FALSE(IsWhoIsHostName(bad)) << bad;
}
} // namespace
