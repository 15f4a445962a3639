/*
 * Composes spam reports with ComposeReport and looks for the expected pieces in the resulting
 * bytes: headers, transfer encoding, divider, generated sentences and the quoted message. Job
 * supplies the settings the cases share, and Lines the message as lines without ends, so the CRLFs
 * in the output are the composer's own. The attached shape is also parsed back with GMime, to
 * check it as a mail reader would see it. The last test ties two functions together: the lines
 * ReportedLines returns must be the tail of the bytes ComposeReport writes.
 */
#include "core/road/ComposeReport.h"

#include "core/text/GmimeObjects.h"
#include "support/DeskJob.h"

#include <gtest/gtest.h>

namespace
{
// Starts from the shared DeskJob, which gives the From and To expected below, and fixes the
// divider and source address that the literal strings in the tests name.
ReportJob Job(ReportFormat format)
{
    ReportJob job = norvex_test::DeskJob();
    job.bDivider = true;
    job.wsDivider = "- - -";
    job.wsSourceIp = "192.0.2.7";
    job.format = format;
    return job;
}

wxArrayString Lines(std::initializer_list<wxString> lines)
{
    wxArrayString out;
    for (const wxString& ws : lines)
        out.Add(ws);
    return out;
}

bool Has(const std::string& bytes, const std::string& part)
{
    return bytes.find(part) != std::string::npos;
}

// Day, month, year, then the time: 15 December 2026, 02:13:52. A fixed moment keeps the Date
// header from following the clock.
const wxDateTime kWhen(15, wxDateTime::Dec, 2026, 2, 13, 52);

TEST(ComposeReport, SwitchesOnTheFormatAndTheText)
{
    // The literal is split before the e because a hex escape takes in every hex digit that follows
    // it; unsplit, the e would become part of the escape.
    const wxString wsGruss = wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f""e");
    struct Case
    {
        const char* name;
        ReportFormat format;
        wxArrayString message;
        std::vector<std::string> has;
        bool b8Bit;
        bool b7BitForm; // a second, quoted-printable form for servers without 8BITMIME
    };
    // The flags follow from the wire form. The 8-bit text goes out as it is, with a second form
    // beside it. A line of 1200 characters passes the 998 that mail allows, so that report is
    // quoted-printable from the start, hence 7-bit, and needs no second form. In the headers-only
    // case the 12 bytes left out are "body" and "more", 4 characters plus CRLF each.
    const Case cases[] = {
        {"ASCII text", ReportFormat::Text, Lines({"body"}),
         {"charset=us-ascii\r\nDate: ", "\r\n- - -\r\nbody\r\n"}, false, false},
        {"8-bit text", ReportFormat::Text, Lines({wsGruss}),
         {"charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n", "\r\nGr\xc3\xbc\xc3\x9f""e\r\n"}, true, true},
        {"a line over the wire's length", ReportFormat::Text, Lines({wxString(1200, 'x')}),
         {"Content-Transfer-Encoding: quoted-printable\r\n", "xxx=\r\n"}, false, false},
        {"ARF", ReportFormat::Arf, Lines({"Received: from unknown (192.0.2.7)", "", "body"}),
         {"Content-Type: multipart/report; report-type=feedback-report", "Source-IP: 192.0.2.7\r\n",
          "reached us from 192.0.2.7."}, false, false},
        {"the message attached", ReportFormat::Attached, Lines({"Subject: pills", "", "body"}),
         {"Content-Type: multipart/mixed; boundary=\"=_norvex_", "reached us from 192.0.2.7.\r\n",
          "Content-Type: message/rfc822\r\nContent-Disposition: attachment; filename=\"reported.eml\"\r\n"
          "Content-Transfer-Encoding: 7bit\r\n\r\nSubject: pills\r\n\r\nbody\r\n--=_norvex_"},
         false, false},
        {"headers only", ReportFormat::Headers, Lines({"Subject: pills", "", "body", "more"}),
         {"- - -\r\nSubject: pills\r\n\r\n[The message's body (12 bytes) is left out: only its headers are "
          "reported.]\r\n"},
         false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ComposedReport report = ComposeReport(Job(c.format), c.message, kWhen);
        for (const std::string& part : c.has)
            EXPECT_TRUE(Has(report.bytes, part)) << part << "\n" << report.bytes;
        EXPECT_TRUE(Has(report.bytes, "From: Spam Desk <desk@reporter.example>\r\nTo: <abuse@isp.example>\r\n"));
        EXPECT_EQ(report.b8Bit, c.b8Bit);
        // An empty bytes7Bit means there is no second form.
        EXPECT_EQ(!report.bytes7Bit.empty(), c.b7BitForm);
        if (c.b7BitForm)
            EXPECT_TRUE(Has(report.bytes7Bit, "\r\nGr=C3=BC=C3=9Fe\r\n")) << report.bytes7Bit;
    }
}

TEST(ComposeReport, TheSentenceNamingThePartyOpensTheReport)
{
    const wxString wsReason = "The domain shop.example, registered through you, is advertised in this spam.";
    ReportJob text = Job(ReportFormat::Text);
    text.wsPartyReason = wsReason;
    text.bHasPreamble = true;
    text.wsPreamble = "Please stop it.";
    const std::string bytes = ComposeReport(text, Lines({"body"}), kWhen).bytes;
    // The leading pair of CRLFs is the blank line that ends the headers. Two blank lines part the
    // sentence from the preamble, then come the divider and the message.
    EXPECT_TRUE(Has(bytes, "\r\n\r\n" + wsReason.ToStdString() + "\r\n\r\n\r\nPlease stop it.\r\n\r\n- - -\r\nbody"))
        << bytes;

    ReportJob arf = Job(ReportFormat::Arf);
    arf.wsPartyReason = wsReason;
    const std::string report = ComposeReport(arf, Lines({"Received: from unknown (192.0.2.7)", "", "body"}), kWhen).bytes;
    EXPECT_TRUE(Has(report, wsReason.ToStdString() + "\r\n\r\nThe attached unsolicited message reached us from 192.0.2.7."))
        << report;
}

// A mail reader sees the preamble as the text and the message whole as an
// attached message of its own.
TEST(ComposeReport, AttachedReportReadsAsTextAndAnAttachedMessage)
{
    ReportJob job = Job(ReportFormat::Attached);
    job.bHasPreamble = true;
    job.wsPreamble = wxString::FromUTF8("Bitte pr\xc3\xbc""fen.");
    const ComposedReport report =
        ComposeReport(job, Lines({"From spammer Tue Dec 15 02:13:52 2026", "Subject: pills", "", "buy now"}), kWhen);
    // The umlaut in the preamble is enough to make the whole report 8-bit; the message itself is
    // ASCII.
    EXPECT_TRUE(report.b8Bit);

    InitialiseGmime();
    // GObjectPtr holds the references this test owns. The parts fetched further down are borrowed
    // from parsed, so they must not be released and cannot outlive it.
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(report.bytes.data(), report.bytes.size()));
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GObjectPtr<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
    ASSERT_TRUE(parsed);
    GMimeObject* top = g_mime_message_get_mime_part(parsed.get());
    ASSERT_TRUE(GMIME_IS_MULTIPART(top));
    GMimeMultipart* multipart = GMIME_MULTIPART(top);
    ASSERT_EQ(g_mime_multipart_get_count(multipart), 2);

    GMimeObject* text = g_mime_multipart_get_part(multipart, 0);
    ASSERT_TRUE(GMIME_IS_TEXT_PART(text));
    char* szText = g_mime_text_part_get_text(GMIME_TEXT_PART(text));
    EXPECT_EQ(std::string(szText), "Bitte pr\xc3\xbc""fen.\r\n");
    // g_mime_text_part_get_text hands over a new string, which the caller has to free.
    g_free(szText);

    GMimeObject* attached = g_mime_multipart_get_part(multipart, 1);
    ASSERT_TRUE(GMIME_IS_MESSAGE_PART(attached));
    EXPECT_STREQ(g_mime_object_get_content_disposition_parameter(attached, "filename"), "reported.eml");
    GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(attached));
    ASSERT_TRUE(inner);
    // The subject is found although the message starts with an mbox "From " line, which is no
    // header field.
    EXPECT_STREQ(g_mime_message_get_subject(inner), "pills");
}

// With a cap the header block stays whole and the body is cut at a line,
// with a note saying how much went; the inline text shows the same.
TEST(ComposeReport, SizeCapCutsTheBodyAtALineWithANote)
{
    const wxArrayString message = Lines({"Subject: pills", "", "0123456789", "0123456789", "0123456789"});
    struct Case
    {
        const char* name;
        size_t nCap;
        wxArrayString expected;
    };
    // A cap of 0 means no limit, and a message of exactly the cap's size stays whole. At 40,
    // headers and one body line take 30 and a second line would reach 42, so 24 bytes go. At 10
    // the headers alone are over the cap but stay, and the 36 body bytes go. The note is not
    // counted against the cap.
    const Case cases[] = {
        {"no cap", 0, message},
        {"a cap the message fits", 54, message},
        {"cut after one body line", 40,
         Lines({"Subject: pills", "", "0123456789",
                "[24 bytes of the message's body were cut here to keep the report under 40 bytes.]"})},
        {"a cap the headers alone pass", 10,
         Lines({"Subject: pills", "",
                "[36 bytes of the message's body were cut here to keep the report under 10 bytes.]"})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportJob job = Job(ReportFormat::Text);
        job.nOriginalCapBytes = c.nCap;
        EXPECT_EQ(ReportedLines(job, message), c.expected);
        const std::string bytes = ComposeReport(job, message, kWhen).bytes;
        std::string expected;
        for (const wxString& wsLine : c.expected)
            expected += wsLine.utf8_string() + "\r\n";
        // The sizes are compared first because the subtraction is unsigned: with bytes shorter
        // than expected it would wrap round and substr would throw.
        EXPECT_TRUE(bytes.size() > expected.size() && bytes.substr(bytes.size() - expected.size()) == expected)
            << bytes;
    }
    // The attached message is cut the same way.
    ReportJob job = Job(ReportFormat::Attached);
    job.nOriginalCapBytes = 40;
    EXPECT_TRUE(Has(ComposeReport(job, message, kWhen).bytes, "\r\n0123456789\r\n[24 bytes of the message's body"));
}
} // namespace
