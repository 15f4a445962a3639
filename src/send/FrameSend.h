// The running send's reports, shown in the main window, and what the end
// of the send needs from its start.
#pragma once

#include "core/road/RecordInHistory.h"
#include "send/BackgroundSend.h"

class MyFrame;

class FrameSend : public SendWindow
{
public:
    FrameSend(MyFrame& frame, PasswordStore& passwords, ReportTransport& transport);

    void ShowLog(const wxString& wsPane, const wxString& wsFile) override;
    void ShowStatus(const wxString& wsText) override;
    bool AskPassword(const wxString& wsServer, const wxString& wsUser, wxString& wsPassword) override;
    void SendFinished(const SessionResult& result) override;

    BackgroundSend run;
    // The sender, the number taken (given back when the report is not sent)
    // and what else the history keeps.
    ReportFacts facts;
    ReportJob job;

private:
    MyFrame& m_frame;
};
