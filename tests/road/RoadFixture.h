// The running program driven along the road of one report, step by step, as
// a user would: paste a real spam message, look its relay up on a loopback
// WHOIS server picked by the registry file, take the abuse address, pick the
// sender, subject and preamble. Used by the road test and the screenshots.
//
// The message is spam/02-folded-cc.eml: with the user's provider as the
// trusted relay, the Received-chain walk selects the relay 211.90.31.52, an
// APNIC address. The registry file is IANA's real one
// with the 211/8 record pointing at the loopback responder, which answers
// with APNIC's recorded answer for a neighbouring block (210.178.148.129,
// abuse contact irt@nic.or.kr); the responder checks the query it gets.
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
