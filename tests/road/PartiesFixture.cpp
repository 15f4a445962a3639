/*
 * Puts a DNS server and an HTTPS server on loopback behind the program's parties lookup, then
 * drives that lookup through the program's own buttons. SetUp aims the program's lookups at these
 * servers before a test presses anything. LookUpParties pastes, picks the sender, waits for the
 * dialog and leaves it in m_dialog; Item and Tick then work on the list it returns.
 */
#include "road/PartiesFixture.h"

#include "core/net/DnsResolver.h"
#include "core/net/HttpFetch.h"
#include "support/EventWait.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"
#include "whois/MyDialogParties.h"

#include <wx/clipbrd.h>

#include <filesystem>
#include <regex>

namespace norvex_test
{
namespace
{
// The address goes into the JSON unescaped, so it must hold no quote or backslash.
std::string Network(const std::string& abuse)
{
    return R"({"objectClassName": "ip network", "startAddress": "192.0.2.0", "endAddress": "192.0.2.127",
               "entities": [{"objectClassName": "entity", "roles": ["abuse"], "vcardArray": ["vcard",
               [["version", {}, "text", "4.0"], ["email", {}, "text", ")" + abuse + R"("]]]}]})";
}
} // namespace

void PartiesFixture::SetUp()
{
    RoadFixture::SetUp();
    ASSERT_TRUE(m_dns.Running());
    SetDnsServersForTests(m_dns.Server());
    m_web = MakeTempDir("parties-web");
    for (const char* folder : {"/rdap/ip", "/registry/domain", "/registrar/domain"})
        std::filesystem::create_directories(m_web + folder);
    m_rdap = std::make_unique<HttpFileServer>(m_web, true);
    ASSERT_TRUE(m_rdap->Running());
    SetTrustedCaFile(wxString::FromUTF8(m_rdap->CertificateFile()));
    WriteFile(DataDir() + "/ipv4.json",
              R"({"services": [[["192.0.2.0/24"], [")" + m_rdap->BaseUrl() + R"(/rdap/"]]]})");
    WriteFile(DataDir() + "/dns.json", R"({"services": [[["example"], [")" + m_rdap->BaseUrl() + R"(/registry/"]]]})");
    WriteFile(m_web + "/rdap/ip/192.0.2.1", Network("abuse@relay-net.example"));
    WriteFile(m_web + "/rdap/ip/192.0.2.10", Network("abuse@host-net.example"));
    // Putting this server's URL for @REGISTRAR@ keeps the step from registry to registrar on
    // loopback.
    WriteFile(m_web + "/registry/domain/shop.example",
              std::regex_replace(ReadFile(Own("rdap-domain/registry-thin.json").Path()), std::regex("@REGISTRAR@"),
                                 m_rdap->BaseUrl() + "/registrar/domain/shop.example"));
    WriteFile(m_web + "/registrar/domain/shop.example", ReadFile(Own("rdap-domain/registrar-thick.json").Path()));
}

void PartiesFixture::TearDown()
{
    SetDnsServersForTests("");
    SetTrustedCaFile(wxString());
    RoadFixture::TearDown();
}

std::string PartiesFixture::IpLog() const
{
    // A log not yet written reads as empty, so a test can compare with "" to show that nothing was
    // recorded.
    const std::string path = DataDir() + "/NorvexIpLog.log";
    return FileExists(path) ? ReadFile(path) : std::string();
}

wxCheckListBox* PartiesFixture::LookUpParties(unsigned short smtpPort)
{
    TurnOnLogs(false);
    {
        wxClipboardLocker locker;
        wxTheClipboard->SetData(
            new wxTextDataObject(wxString::FromUTF8(ReadFile(Own("spam/advertised-sites.eml").Path()))));
    }
    Press(Control(ID_PASTE_MSG));
    PickSenderSubjectAndPreamble(smtpPort);
    Press(Control(ID_PARTIES));
    m_dialog = dynamic_cast<MyDialogParties*>(wxWindow::FindWindowById(ID_PARTIES_DIALOG, Frame()));
    EXPECT_NE(m_dialog, nullptr);
    // EXPECT_NE records the failure but does not leave the method, so the null must be caught
    // here.
    if (!m_dialog)
        return nullptr;
    EXPECT_TRUE(RunUntil([this] { return !m_dialog->IsLookingUp(); }, 20000));
    Pump();
    return dynamic_cast<wxCheckListBox*>(m_dialog->FindWindow(ID_PARTIES_LIST));
}

int PartiesFixture::Item(wxCheckListBox* list, const std::string& start) const
{
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->GetString(i).utf8_string().rfind(start, 0) == 0)
            return static_cast<int>(i);
    // The 0 only gives the caller some index to go on with; the recorded failure is what tells
    // that nothing matched.
    ADD_FAILURE() << start;
    return 0;
}

void PartiesFixture::Tick(wxCheckListBox* list, int iItem)
{
    // Check() sends no event of its own, so the event is built by hand. Its handler may take the
    // tick back, as for a party without a mailbox.
    list->Check(iItem);
    wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
    event.SetInt(iItem);
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
    Pump();
}

} // namespace norvex_test
