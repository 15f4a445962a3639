// The parties list in the running program: the relay's network and every
// advertised site's host and registrar looked up on loopback servers (DNS,
// HTTPS for RDAP), the user ticking who gets a report, one report per ticked
// party with its own number, sentence and log lines; Stop ending the rest.
#include "frame/MessageCtrl.h"
#include "road/PartiesFixture.h"
#include "send/ListDialogDriver.h"
#include "servers/SmtpTestServer.h"
#include "support/EventWait.h"
#include "support/TestSupport.h"
#include "whois/MyDialogParties.h"

#include <regex>

namespace norvex_test
{
namespace
{
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

using PartiesTest = PartiesFixture;

TEST_F(PartiesTest, OneReportPerTickedPartyWithItsNumberSentenceAndLogLines)
{
    SmtpTestServer smtp;
    ASSERT_NE(smtp.Port(), 0);
    wxCheckListBox* list = LookUpParties(smtp.Port());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 5u);
    const int iRelay = Item(list, "The network of the relay 192.0.2.1 - abuse@relay-net.example");
    const int iHost = Item(list, "The network hosting shop.example (192.0.2.10) - abuse@host-net.example");
    const int iRegistrar = Item(list, "The registrar of shop.example (Example Registrar Ltd (IANA ID 9999)) - "
                                      "abuse@registrar.example");
    const int iCdn = Item(list, "The network hosting 104.16.1.1 [CDN: Cloudflare] - no abuse contact");
    // The networks' answers are kept as a WhoIs lookup keeps its own.
    IpBytes hostBytes{};
    ASSERT_TRUE(ParseIpBytes("192.0.2.10", hostBytes));
    CachedLookup kept;
    EXPECT_TRUE(Frame()->KeptAnswers().Find(hostBytes, time(nullptr), kept));
    EXPECT_NE(kept.wsText.Find("abuse@host-net.example"), wxNOT_FOUND) << kept.wsText;
    // The relay's network is ticked as before; a party without a mailbox cannot be.
    EXPECT_TRUE(list->IsChecked(iRelay));
    Tick(list, iCdn);
    EXPECT_FALSE(list->IsChecked(iCdn));
    Tick(list, iHost);
    Tick(list, iRegistrar);

    Press(m_dialog->FindWindow(ID_PARTIES_SEND));
    ASSERT_TRUE(RunUntil([&] { return smtp.Mails().size() == 3 && !Frame()->IsSending(); }, 30000))
        << Frame()->GetReportLogPane()->GetValue();

    const std::vector<ReceivedMail> mails = smtp.Mails();
    const struct
    {
        const char* to;
        const char* number;
        const char* sentence;
    } expected[] = {
        {"abuse@relay-net.example", "NVX-199", "This spam was handed on by your network's address 192.0.2.1."},
        {"abuse@host-net.example", "NVX-200",
         "The site advertised in this spam, hxxp://shop[.]example/buy, resolves to 192.0.2.10 on your network."},
        {"abuse@registrar.example", "NVX-201",
         "The domain shop.example, registered through you, is advertised in this spam."},
    };
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(expected[i].to);
        EXPECT_EQ(mails[i].rcptTos, std::vector<std::string>{expected[i].to});
        EXPECT_TRUE(Contains(mails[i].content, std::string("X-Report-No: ") + expected[i].number + "\r\n"));
        EXPECT_TRUE(Contains(mails[i].content, std::string("\r\n") + expected[i].sentence + "\r\n"))
            << mails[i].content;
        EXPECT_TRUE(Contains(mails[i].content, std::string("\r\n") + kPreamble + "\r\n")) << mails[i].content;
        // Each IP log record names the relay.
        EXPECT_TRUE(std::regex_search(IpLog(), std::regex(std::string(expected[i].number) + "  - " +
                                                          std::regex_replace(expected[i].to, std::regex("\\."), "\\.") +
                                                          " - 192\\.0\\.2\\.1\r\n")))
            << IpLog();
    }
    const std::string log = ReadFile(DataDir() + "/NorvexLog.log");
    EXPECT_TRUE(Contains(log, "Party: The registrar of shop.example")) << log;
    EXPECT_EQ(StoredValue(ConfigFile(), "/Sender/Desk/ReportNmbr"), "NVX-202");
}

TEST_F(PartiesTest, StopEndsTheReportOnItsWayAndThoseStillToGo)
{
    SmtpTestServer smtp({"--slow", "MAIL=20"});
    ASSERT_NE(smtp.Port(), 0);
    wxCheckListBox* list = LookUpParties(smtp.Port());
    ASSERT_NE(list, nullptr);
    Tick(list, Item(list, "The network hosting shop.example"));
    Press(m_dialog->FindWindow(ID_PARTIES_SEND));
    ASSERT_TRUE(RunUntil([&] { return Contains(smtp.Commands(), "MAIL FROM"); }, 20000)) << smtp.Commands();
    Press(Control(ID_SEND));
    ASSERT_TRUE(RunUntil([&] { return !Frame()->IsSending(); }, 20000));
    Pump();
    EXPECT_TRUE(smtp.Mails().empty());
    // One session only: the second party's report never started.
    size_t nSessions = 0;
    for (size_t at = smtp.Commands().find("EHLO"); at != std::string::npos; at = smtp.Commands().find("EHLO", at + 1))
        ++nSessions;
    EXPECT_EQ(nSessions, 1u) << smtp.Commands();
    EXPECT_EQ(IpLog(), "");
    EXPECT_EQ(StoredValue(ConfigFile(), "/Sender/Desk/ReportNmbr"), "NVX-199");
}
} // namespace
} // namespace norvex_test
