// The text rules of a report and the socket error sentences.
#include "core/send/IpLogRecord.h"
#include "core/send/ReportText.h"
#include "core/send/SocketErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <netdb.h>

namespace
{
std::vector<std::string> AsStrings(const wxArrayString& list)
{
    std::vector<std::string> out;
    for (const wxString& ws : list)
        out.push_back(ws.utf8_string());
    return out;
}

TEST(ReportText, SplitsRecipients)
{
    using V = std::vector<std::string>;
    struct Case
    {
        const char* to;
        bool bMultiple;
        V expected;
    };
    const Case cases[] = {
        {"a@x; b@y", false, {"a@x; b@y"}},
        {"a@x; b@y", true, {"a@x", " b@y"}},
        {";a@x;;b@y", true, {"", "a@x", "", "b@y"}},
        {"a@x;;", true, {"a@x"}},
        {";", true, {}},
        {"a@x", true, {"a@x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsStrings(SplitRecipients(c.to, c.bMultiple)), c.expected) << c.to;
}

TEST(ReportText, SplitsMessageLinesAtEveryLineEnd)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(AsStrings(SplitMessageLines("")), V{});
    EXPECT_EQ(AsStrings(SplitMessageLines("a\r\nb\rc\nd")), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(AsStrings(SplitMessageLines("a\n\nb\n")), (V{"a", "", "b", ""}));
}

TEST(ReportText, DotStuffing)
{
    EXPECT_EQ(DotStuff("."), "..");
    EXPECT_EQ(DotStuff("..x"), "...x");
    EXPECT_EQ(DotStuff("a."), "a.");
    EXPECT_EQ(DotStuff(""), "");
}

TEST(ReportText, MailDateCarriesTheLocalZone)
{
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // 2026-01-05 12:00:00 UTC and 2026-07-05 12:00:00 UTC.
    EXPECT_EQ(FormatMailDate(wxDateTime(static_cast<time_t>(1767614400))), "Mon, 5 Jan 2026 13:00:00 +0100");
    EXPECT_EQ(FormatMailDate(wxDateTime(static_cast<time_t>(1783252800))), "Sun, 5 Jul 2026 14:00:00 +0200");
    setenv("TZ", "America/St_Johns", 1);
    tzset();
    EXPECT_EQ(FormatMailDate(wxDateTime(static_cast<time_t>(1767614400))), "Mon, 5 Jan 2026 08:30:00 -0330");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(ReportText, MessageIdsAreUniqueAndNameTheSendersDomain)
{
    const wxDateTime when(static_cast<time_t>(1767614400));
    const wxString first = MakeMessageId(when, "desk@reporter.example", "host");
    EXPECT_TRUE(first.StartsWith("<20260105120000.")) << first;
    EXPECT_TRUE(first.EndsWith("@reporter.example>")) << first;
    EXPECT_NE(first, MakeMessageId(when, "desk@reporter.example", "host"));
    EXPECT_TRUE(MakeMessageId(when, "no-domain", "host").EndsWith("@host>"));
}

TEST(ReportText, PortFallsBackTo25)
{
    EXPECT_EQ(SmtpPortOf("2525"), 2525);
    for (const char* port : {"", "smtp", "0", "65536", "-1", "25x"})
        EXPECT_EQ(SmtpPortOf(port), 25) << port;
}

TEST(ReportText, FindsLineBreaksAndNonAscii)
{
    EXPECT_EQ(FindLineBreak({{"a", "plain"}, {"b", "two\r\nlines"}, {"c", "x\ny"}}), "b");
    EXPECT_EQ(FindLineBreak({{"a", "plain"}, {"c", "lone\rreturn"}}), "c");
    EXPECT_EQ(FindLineBreak({{"a", "plain"}}), "");
    EXPECT_FALSE(NeedsUtf8({"plain", ""}));
    EXPECT_TRUE(NeedsUtf8({"plain", wxString::FromUTF8("caf\xc3\xa9")}));

    // Lines are counted in UTF-8 octets, without their line end.
    const wxString ws997(997, 'a');
    EXPECT_FALSE(HasOverlongLine({"short\n" + ws997 + "\r\nshort", ws997, ""}));
    EXPECT_TRUE(HasOverlongLine({"short", "x\n" + ws997 + "a\nx"}));
    EXPECT_TRUE(HasOverlongLine({wxString(499, 'a') + wxString::FromUTF8("\xc3\xa9") + wxString(499, 'a')}));
}

TEST(SocketErrors, PlatformCodesMapOntoTheTable)
{
    struct Case
    {
        int iCode;
        const char* text;
    };
    const Case errnos[] = {
        {ECONNREFUSED, "The attempt to connect was forcefully rejected.\n"},
        {ETIMEDOUT, "Attempt timed out without establishing a connection.\n"},
        {ENETUNREACH, "The network can't be reached from this host at this time.\n"},
        {EHOSTUNREACH, "The network can't be reached from this host at this time.\n"},
        {EADDRNOTAVAIL, "Specified address is not available from the local machine.\n"},
        {EMFILE, "No more file descriptors are available.\n"},
        {ENOBUFS, "No buffer space available. The socket cannot be created.\n"},
        {EAFNOSUPPORT, "The specified address family is not supported.\n"},
        {ECONNRESET, "The connection was reset by the remote side.\n"},
        {EPERM, "Unknown error.\n"},
    };
    for (const Case& c : errnos)
        EXPECT_EQ(SocketErrorText(SocketErrorFromErrno(c.iCode)), c.text) << c.iCode;
    const Case resolver[] = {
        {EAI_NONAME, "Authoritative Answer Host not found.\n"},
        {EAI_AGAIN, "Non-Authoritative Host not found or SERVERFAIL.\n"},
        {EAI_FAIL, "Non recoverable errors, FORMERR, REFUSED, NOTIMP.\n"},
        {EAI_NODATA, "Valid name, no data record of requested type.\n"},
        {EAI_MEMORY, "Unknown error.\n"},
    };
    for (const Case& c : resolver)
        EXPECT_EQ(SocketErrorText(SocketErrorFromResolver(c.iCode, 0)), c.text) << c.iCode;
    EXPECT_EQ(SocketErrorText(SocketErrorFromResolver(EAI_SYSTEM, EMFILE)), "No more file descriptors are available.\n");
    EXPECT_EQ(SocketErrorText(10093), "Unable to initialise socket.\n");
    EXPECT_EQ(SocketErrorText(0), "Unknown error.\n");
}

TEST(IpLogRecord, PlainAndCsvLayouts)
{
    wxArrayString one, two;
    one.Add("abuse-desk");
    two.Add("abuse-desk");
    two.Add("second-desk");
    EXPECT_EQ(FormatIpLogRecord("13/12/16 21:31:05 ", "R-17", one, "192.0.2.7", false),
              "13/12/16 21:31:05 R-17  - abuse-desk - 192.0.2.7");
    EXPECT_EQ(FormatIpLogRecord("13/12/16 21:31:05 ", "R-17", two, "192.0.2.7", true),
              "13/12/16 21:31:05 ,R-17,abuse-desk,192.0.2.7,second-desk,192.0.2.7");
    // Without report numbers: three blanks before the first dash, or ",,".
    EXPECT_EQ(FormatIpLogRecord("13/12/16 21:31:05 ", "", one, "", false), "13/12/16 21:31:05   - abuse-desk - ");
    EXPECT_EQ(FormatIpLogRecord("13/12/16 21:31:05 ", "", one, "", true), "13/12/16 21:31:05 ,,abuse-desk,");
}

} // namespace
