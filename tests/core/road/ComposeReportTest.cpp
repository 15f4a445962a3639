#include "core/road/ComposeReport.h"

#include <gtest/gtest.h>

namespace
{
ReportJob Job(ReportFormat format)
{
    ReportJob job;
    job.wsHelo = "reporter";
    job.wsFromName = "Spam Desk";
    job.wsFromAddress = "desk@reporter.example";
    job.wsTo = "abuse@isp.example";
    job.wsSubject = "Spam from your network";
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

const wxDateTime kWhen(15, wxDateTime::Dec, 2026, 2, 13, 52);

TEST(ComposeReport, SwitchesOnTheFormatAndTheText)
{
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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ComposedReport report = ComposeReport(Job(c.format), c.message, kWhen);
        for (const std::string& part : c.has)
            EXPECT_TRUE(Has(report.bytes, part)) << part << "\n" << report.bytes;
        EXPECT_TRUE(Has(report.bytes, "From: Spam Desk <desk@reporter.example>\r\nTo: <abuse@isp.example>\r\n"));
        EXPECT_EQ(report.b8Bit, c.b8Bit);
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
    EXPECT_TRUE(Has(bytes, "\r\n\r\n" + wsReason.ToStdString() + "\r\n\r\n\r\nPlease stop it.\r\n\r\n- - -\r\nbody"))
        << bytes;

    ReportJob arf = Job(ReportFormat::Arf);
    arf.wsPartyReason = wsReason;
    const std::string report = ComposeReport(arf, Lines({"Received: from unknown (192.0.2.7)", "", "body"}), kWhen).bytes;
    EXPECT_TRUE(Has(report, wsReason.ToStdString() + "\r\n\r\nThe attached unsolicited message reached us from 192.0.2.7."))
        << report;
}
} // namespace
