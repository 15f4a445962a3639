// Test access to the WhoIs dialog's controls.
#pragma once

#include "frame/MessageCtrl.h"
#include "whois/MyDialogWhoIs.h"

class WhoIsDialogPeer
{
public:
    static wxTextCtrl* IpField(MyDialogWhoIs* d) { return d->m_textIp; }
    static MessageCtrl* Results(MyDialogWhoIs* d) { return d->m_textResults; }
    static wxChoice* Servers(MyDialogWhoIs* d) { return d->m_choiceProxy; }
    static wxButton* LookItUp(MyDialogWhoIs* d) { return d->m_buttonLookItUp; }
    static wxButton* PutToMain(MyDialogWhoIs* d) { return d->m_buttonPutToMain; }
    static wxButton* StopLookup(MyDialogWhoIs* d) { return d->m_buttonStopLookup; }
    static wxButton* AskAgain(MyDialogWhoIs* d) { return d->m_buttonAskAgain; }
    static wxButton* NewServer(MyDialogWhoIs* d) { return d->m_buttonNewProxy; }
    static wxButton* EditServer(MyDialogWhoIs* d) { return d->m_buttonEditProxy; }
    static wxButton* DeleteServer(MyDialogWhoIs* d) { return d->m_buttonDeleteProxy; }
};
