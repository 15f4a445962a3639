// The running program driven along the road of one report, step by step, as
// a user would: paste a spam message, look its relay up on a loopback
// WHOIS server picked by the registry file, take the abuse address, pick the
// sender, subject and preamble. Used by the road test and the screenshots.
//
// The files are our own fixtures: the message spam/folded-cc.eml, in which,
// with the user's provider 198.51.100.140 trusted, the Received-chain walk
// selects the relay 203.0.113.52; the registry excerpt with its 203/8 record
// pointing at the loopback responder, which answers with an answer in
// APNIC's layout (abuse contact abuse@nic.example.net) and checks the query
// it gets.
#pragma once

#include "support/AppFixture.h"

#include <string>

namespace norvex_test
{

class RoadFixture : public AppFixture
{
protected:
    static const char* const kRelay;
    static const char* const kProvider; // the trusted relay
    static const char* const kAbuse;
    static const char* const kSubject;
    static const char* const kPreamble;

    // Starts the program with the Received-chain walk on (in the options
    // dialog, as the user turns it on) and the registry file.
    void SetUp() override;
    void TearDown() override;

    wxWindow* Control(int id) const { return Frame()->FindWindow(id); }
    // Presses a button the way the user can: only while it is enabled.
    void Press(wxWindow* button);

    // The report log on and the IP log in plain or CSV form, in the options dialog.
    void TurnOnLogs(bool bCsv);
    void PasteSpam();
    // "&WhoIs\nIP", the answer, the abuse mailbox selected, "Put to &Main" and
    // "Put"; the WhoIs dialog stays open.
    void LookUpAndTakeTheAbuseAddress();
    // A sender typed into the sender dialog, the stock subject and a new preamble.
    void PickSenderSubjectAndPreamble(unsigned short smtpPort);
    // The road up to the Send button.
    void WalkToSend(unsigned short smtpPort, bool bCsv);

private:
    // IANA's registry with the relay's /8 served by the loopback host.
    void WriteRegistry();
};

} // namespace norvex_test
