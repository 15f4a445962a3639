// The report in the Abuse Reporting Format: its feedback fields and its parts.
#include "core/send/ArfReport.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>

namespace
{
const std::string kMessage = "From spammer Tue Dec 15 07:00:00 2026\n"
                             "Return-Path: <bounce@spam.example>\n"
                             "Received: from mx.home.example (mx.home.example [192.0.2.25])\n"
                             "\tby box.home.example for <me@home.example>; Tue, 15 Dec 2026 06:59:58 +0000\n"
                             "Received: from sender.example (sender.example [203.0.113.9])\n"
                             "\tby mx.home.example for <list@elsewhere.example>; Tue, 15 Dec 2026 06:59:57 +0000\n"
                             "Subject: Win\n"
                             "\n"
                             "--=_norvex_ is no boundary of ours\n";

std::vector<OwnAddress> Own()
{
    return ParseOwnAddresses("me@home.example").addresses;
}
} // namespace

TEST(ArfReport, TakesTheFieldsTheMessageTells)
{
    const FeedbackFields fields = FeedbackFieldsFor(kMessage, "203.0.113.9", Own(), "**Deleted**");
    EXPECT_EQ(fields.wsSourceIp, "203.0.113.9");
    EXPECT_EQ(fields.wsMailFrom, "bounce@spam.example");
    EXPECT_EQ(fields.rcptTo, wxArrayString(1, wxString("list@elsewhere.example")));
    wxDateTime when;
    wxString::const_iterator end;
    ASSERT_TRUE(when.ParseRfc822Date(fields.wsArrivalDate, &end)) << fields.wsArrivalDate;
    EXPECT_EQ(when.GetTicks(), wxDateTime(15, wxDateTime::Dec, 2026, 6, 59, 57).FromTimezone(wxDateTime::UTC).GetTicks());

    // The user's own address, a munged one, an unknown or unreadable source: not told.
    const FeedbackFields own = FeedbackFieldsFor(kMessage, "192.0.2.25", Own(), "**Deleted**");
    EXPECT_TRUE(own.rcptTo.empty());
    wxString wsMunged = kMessage;
    wsMunged.Replace("bounce@spam.example", "**Deleted**@spam.example");
    EXPECT_EQ(FeedbackFieldsFor(std::string(wsMunged.utf8_str()), "", Own(), "**Deleted**").wsMailFrom, "");
    const FeedbackFields none = FeedbackFieldsFor(kMessage, "not an address", Own(), "**Deleted**");
    EXPECT_EQ(none.wsSourceIp, "");
    EXPECT_EQ(none.wsArrivalDate, "");
    EXPECT_EQ(FeedbackFieldsFor(kMessage, "198.51.100.1", Own(), "**Deleted**").wsArrivalDate, "");
}

TEST(ArfReport, ComposesThreePartsAroundAFreeBoundary)
{
    FeedbackFields fields;
    fields.wsUserAgent = "Norvex/1.2.3";
    fields.wsSourceIp = "203.0.113.9";
    fields.wsMailFrom = "bounce@spam.example";
    const wxArrayString original = wxSplit(wxString::FromUTF8(kMessage.data(), kMessage.size()), '\n', 0);
    const ArfMessage arf = ComposeArf("Please stop this.\nThank you.", fields, original);

    ASSERT_TRUE(arf.wsContentType.StartsWith("multipart/report; report-type=feedback-report; boundary=\""));
    const wxString wsBoundary = arf.wsContentType.AfterFirst('"').BeforeLast('"');
    ASSERT_FALSE(wsBoundary.empty());
    wxArrayString delimiters;
    for (const wxString& line : arf.lines)
        if (line.Contains(wsBoundary))
            delimiters.Add(line);
    const wxString wsDelimiter = "--" + wsBoundary;
    EXPECT_EQ(delimiters, wxSplit(wsDelimiter + "|" + wsDelimiter + "|" + wsDelimiter + "|" + wsDelimiter + "--", '|'));

    const wxString wsBody = wxJoin(arf.lines, '\n', 0);
    for (const char* part :
         {"\nContent-Type: text/plain; charset=us-ascii\nContent-Transfer-Encoding: 7bit\n\nPlease stop this.\nThank you.\n",
          "\nContent-Type: message/feedback-report\n\nFeedback-Type: abuse\nUser-Agent: Norvex/1.2.3\nVersion: 1\n"
          "Original-Mail-From: <bounce@spam.example>\nSource-IP: 203.0.113.9\n\n",
          "\nContent-Type: message/rfc822\nContent-Disposition: inline\nContent-Transfer-Encoding: 7bit\n\n"
          "Return-Path: <bounce@spam.example>\n"})
        EXPECT_TRUE(wsBody.Contains(part)) << part << "\n" << wsBody;
    // The mbox separator is no part of the message; the rest is kept line for line.
    EXPECT_FALSE(wsBody.Contains("From spammer"));
    EXPECT_TRUE(wsBody.EndsWith("--=_norvex_ is no boundary of ours\n\n" + wsDelimiter + "--")) << wsBody;

    const ArfMessage utf8 = ComposeArf(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e"), fields, original);
    EXPECT_NE(utf8.lines.Index("Content-Type: text/plain; charset=utf-8"), wxNOT_FOUND);
    EXPECT_NE(utf8.lines.Index("Content-Transfer-Encoding: 8bit"), wxNOT_FOUND);
}
