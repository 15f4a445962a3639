// The WhoIs query of the dialog: checks, connection, reading the answer, stopping.
#include "whois/MyDialogWhoIs.h"

#include "app/Norvex.h"
#include "core/config/Preferences.h"
#include "core/whois/AddressCheck.h"
#include "core/whois/WhoIsServerList.h"
#include "frame/MessageCtrl.h"

#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstring>
#include <sys/socket.h>

namespace
{
const int kWhoIsSocketId = 6000;

wxString Timestamp()
{
    return wxDateTime::Now().Format("%d/%m/%y %H:%M:%S");
}

// At least one byte can be read without waiting (an ended connection has none).
bool DataWaiting(const wxSocketBase& socket)
{
    char byte = 0;
    return recv(socket.GetSocket(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 1;
}

void ShowSocketError(wxWindow* parent, int iCode)
{
    wxMessageBox(WhoIsSocketErrorName(iCode), _("Error"), wxOK | wxICON_WARNING, parent);
}
} // namespace

void MyDialogWhoIs::Refuse(const wxString& wsMessage)
{
    Append(wsMessage);
    wxMessageBox(wsMessage, _("Error"), wxOK | wxICON_WARNING, this);
}

void MyDialogWhoIs::BeginBusy()
{
    if (!m_bBusy)
        wxBeginBusyCursor();
    m_bBusy = true;
}

void MyDialogWhoIs::EndBusy()
{
    if (m_bBusy)
        wxEndBusyCursor();
    m_bBusy = false;
}

void MyDialogWhoIs::CloseSocket()
{
    if (!m_pSocket)
        return;
    m_pSocket->Notify(false);
    m_pSocket->InterruptWait();
    m_pSocket->Destroy();
    m_pSocket = nullptr;
}

void MyDialogWhoIs::StartLookup()
{
    const wxString wsAddress = m_textIp->GetValue().BeforeFirst('\n').Trim(true).Trim(false);
    const wxString wsRefusal = CheckWhoIsAddress(wsAddress);
    if (!wsRefusal.empty())
    {
        Refuse(wsRefusal);
        return;
    }

    wxString wsServer = m_choiceProxy->GetStringSelection();
    wxString wsRegistryHost;
    if (wsServer == kDefaultIanaServer)
    {
        const ServerResolution resolution =
            ResolveWhoIsServer(m_registry, wsAddress, PrefText(IE_IANA_DATA_FILE));
        if (!resolution.bOk)
        {
            Refuse(resolution.wsError);
            SetNextStep(CUE_LOOK_IT_UP);
            return;
        }
        wsRegistryHost = resolution.wsHost;
    }
    else if (wsServer.empty())
    {
        wxMessageBox(_("You must select a WhoIs server to query!"), wxEmptyString, wxOK | wxICON_WARNING, this);
        SetNextStep(CUE_LOOK_IT_UP);
        return;
    }

    BeginBusy();
    const wxString wsWaiting = _("Waiting for Whois server ") + wsServer + _(" ...");
    if (MyFrame* frame = Frame())
        frame->SetStatus(wsWaiting, 1);
    Append(wsWaiting);

    // A query still open is closed first; its socket's events are ignored from now on.
    CloseSocket();
    m_bConnectionClosed = true;
    m_decoder = WhoIsChunkDecoder();
    m_answerChars = 0;
    m_bWarnedLongChunk = false;
    m_wsAddress = wsAddress;
    m_pSocket = new wxSocketClient(wxSOCKET_NONE);
    m_pSocket->SetEventHandler(*this, kWhoIsSocketId);
    m_pSocket->SetClientData(reinterpret_cast<void*>(++m_ulQuerySerial));
    m_pSocket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_CONNECTION_FLAG | wxSOCKET_LOST_FLAG);
    m_pSocket->Notify(true);

    if (!wsRegistryHost.empty())
        wsServer = wsRegistryHost;
    m_wsServer = wsServer;

    wxIPV4address address;
    if (!address.Hostname(wsServer))
    {
        Refuse(_("Can't find WhoIs Server: '") + wsServer + "'");
        EndBusy();
        return;
    }
    if (!address.Service(WhoIsPort()))
    {
        Refuse(_("Can't set port 43 on WhoIs Server: ") + wsServer);
        EndBusy();
        return;
    }

    m_textResults->ReplaceAllText(wxString());
    Append(wxString::Format(_("WhoIs Session started: %.24s. +++++++++++++++\n"), Timestamp()));
    Append(wxString::Format(_("Contacting Whois proxy: %s at %s\n"), wsServer, address.IPAddress()));
    m_pSocket->Connect(address, false);
}

void MyDialogWhoIs::OnSocketEvent(wxSocketEvent& event)
{
    // Events of a socket closed earlier may still be queued.
    if (!m_pSocket || event.GetSocket() != m_pSocket ||
        event.GetClientData() != reinterpret_cast<void*>(m_ulQuerySerial))
        return;
    switch (event.GetSocketEvent())
    {
    case wxSOCKET_CONNECTION: OnConnected(); break;
    case wxSOCKET_INPUT: OnInput(); break;
    case wxSOCKET_LOST: OnLost(); break;
    default:
        Append(_("\nUnexpected event !\n"));
        EndBusy();
        break;
    }
}

void MyDialogWhoIs::OnConnected()
{
    m_bConnectionClosed = false;
    const std::string line = MakeWhoIsQueryLine(m_wsAddress);
    m_pSocket->Write(line.data(), line.size());
    Append(wxString::Format(_("Connected: %.24s. +++++++++++++++\n"), Timestamp()));
}

void MyDialogWhoIs::OnInput()
{
    // Data that is already waiting is read at once, chunk by chunk, instead of
    // one chunk per trip through the event loop.
    while (ReadChunk() && m_pSocket && DataWaiting(*m_pSocket))
    {
    }
}

bool MyDialogWhoIs::ReadChunk()
{
    char buffer[kWhoIsReadBytes + 1] = {};
    m_pSocket->Read(buffer, kWhoIsReadBytes);
    const size_t count = m_pSocket->LastCount();
    buffer[count] = '\0';
    const bool bReadError = m_pSocket->Error();
    const int iReadError = bReadError ? m_pSocket->LastError() : wxSOCKET_NOERROR;

    wxString wsText;
    if (!m_decoder.Decode(buffer, count, wsText))
    {
        wxMessageBox(_("Conversion failure!"), _("Notice"), wxOK | wxICON_WARNING, this);
        Append(_("Conversion failure!"));
        EndBusy();
        return false;
    }
    // The text is shown before any box, so that chunks arriving while a box
    // is open keep their order.
    if (!AppendAnswer(wsText))
    {
        FinishQuery();
        return false;
    }
    // Once per query: a long answer would otherwise bring up a box for every read.
    if (strlen(buffer) > kWhoIsWarnChunkBytes && !m_bWarnedLongChunk)
    {
        m_bWarnedLongChunk = true;
        wxMessageBox(_("Whois string is almost too long for buffer!"), _("Warning"), wxOK | wxICON_WARNING, this);
    }
    if (bReadError && m_pSocket)
    {
        CloseSocket();
        m_bConnectionClosed = true;
        ShowSocketError(this, iReadError);
        return false;
    }
    return true;
}

bool MyDialogWhoIs::AppendAnswer(const wxString& wsText)
{
    if (m_answerChars + wsText.length() <= kMaxWhoIsAnswerChars)
    {
        m_answerChars += wsText.length();
        Append(wsText);
        return true;
    }
    Append(wsText.Left(kMaxWhoIsAnswerChars - m_answerChars));
    m_answerChars = kMaxWhoIsAnswerChars;
    Append(_("\nThe answer is longer than 4 MB: the rest was dropped.\n"));
    return false;
}

void MyDialogWhoIs::OnLost()
{
    const int iError = m_pSocket->Error() ? m_pSocket->LastError() : wxSOCKET_NOERROR;
    m_pSocket->Notify(false);
    if (iError != wxSOCKET_NOERROR)
        ShowSocketError(this, iError);
    if (m_answerChars < kMaxWhoIsAnswerChars)
        AppendAnswer(m_decoder.Flush());
    FinishQuery();
}

void MyDialogWhoIs::FinishQuery()
{
    m_bConnectionClosed = true;
    Append(_("\nClosing connection\n"));
    Append(wxString::Format(_("WhoIs Session Closed: %.24s. +++++++++++++++\n"), Timestamp()));
    CloseSocket();
    HighlightResults();
}

void MyDialogWhoIs::OnStopLookup(wxCommandEvent& WXUNUSED(event))
{
    if (m_bConnectionClosed)
    {
        wxMessageBox(_("Socket is closed already!"), wxEmptyString, wxOK | wxICON_WARNING, this);
        return;
    }
    StopQuery();
}

void MyDialogWhoIs::StopQuery()
{
    CloseSocket();
    m_bConnectionClosed = true;
    const size_t from = m_textResults->GetLastPosition();
    Append(_("Interrupted by user!\nConnection closed\n"));
    const size_t to = m_textResults->GetLastPosition();
    m_textResults->ApplyColour({{from, to - from}}, *wxRED, true);
    // Nothing else would give the user the normal cursor back.
    EndBusy();
}
