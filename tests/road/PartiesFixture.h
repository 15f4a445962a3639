// The parties of a message looked up by the running program on loopback
// servers: a DNS server naming shop.example's address, an HTTPS server
// answering RDAP for the relay's and the site's networks (192.0.2.1,
// 192.0.2.10) and for shop.example's registry and registrar. The message is
// our fixture spam/advertised-sites.eml. Used by the parties test and the
// screenshots.
#pragma once

#include "road/RoadFixture.h"
#include "servers/DnsResponder.h"
#include "servers/HttpFileServer.h"

#include <wx/checklst.h>

#include <memory>
#include <string>

class MyDialogParties;

namespace norvex_test
{

class PartiesFixture : public RoadFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string IpLog() const;
    // The message pasted, the sender picked and the parties looked up; the list as it ends.
    wxCheckListBox* LookUpParties(unsigned short smtpPort);
    // The item whose text begins so.
    int Item(wxCheckListBox* list, const std::string& start) const;
    // Ticks as the user does: the box changes, then the list says so.
    void Tick(wxCheckListBox* list, int iItem);

    DnsResponder m_dns{"shop.example A 192.0.2.10\n"};
    std::string m_web;
    std::unique_ptr<HttpFileServer> m_rdap;
    MyDialogParties* m_dialog = nullptr;
};

} // namespace norvex_test
