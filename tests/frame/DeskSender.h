// The sender configuration "Desk" that reports go out with in the window's
// tests: plain SMTP to a loopback port, number R-099; chosen in the From
// field with a subject and a preamble.
#pragma once

#include "core/send/SenderConfig.h"
#include "frame/MyFrame.h"

#include <wx/choice.h>
#include <wx/config.h>

namespace norvex_test
{

inline void UseDeskSender(MyFrame* frame, unsigned short iPort, const wxString& wsServer = "127.0.0.1")
{
    SenderConfig sender;
    sender.wsLabel = "Desk";
    sender.wsSmtp = wsServer;
    sender.wsPort = wxString::Format("%u", iPort);
    sender.wsFromAddress = "desk@reporter.example";
    sender.wsFromName = "Spam Desk";
    sender.wsOrganization = "Reporters";
    sender.wsReportNmbr = "R-099";
    WriteSenderConfig(*wxConfigBase::Get(), "Desk", sender);
    if (frame->GetFromChoice()->FindString("Desk") == wxNOT_FOUND)
        frame->GetFromChoice()->Append("Desk");
    frame->GetFromChoice()->SetStringSelection("Desk");
    frame->GetSubjectChoice()->Clear();
    frame->GetSubjectChoice()->Append("First subject");
    frame->GetSubjectChoice()->Append("Spam from your network");
    frame->GetSubjectChoice()->SetSelection(1);
    frame->GetPreambleChoice()->Clear();
    frame->GetPreambleChoice()->Append("Please act.");
    frame->GetPreambleChoice()->SetSelection(0);
}

} // namespace norvex_test
