#include "WhoIsBench.h"

#include "MegabyteLines.h"

#include "core/config/Preferences.h"
#include "core/whois/WhoIsServerList.h"
#include "core/whois/WhoIsWire.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"
#include "support/Fixtures.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// The recorded answers in turn until the text holds this many bytes.
std::string RecordedAnswers(size_t size)
{
    wxArrayString files;
    const std::string folder = norvex_test::RecordedOrOwnFolder("whois");
    wxDir::GetAllFiles(folder, &files, "*.txt", wxDIR_FILES);
    files.Sort();
    std::vector<std::string> answers;
    for (const wxString& file : files)
    {
        wxFFile in(file, "rb");
        wxString bytes;
        in.ReadAll(&bytes, wxConvISO8859_1);
        if (!bytes.empty())
            answers.emplace_back(bytes.To8BitData().data(), bytes.length());
    }
    // Repeating nothing up to a size would never end.
    if (answers.empty())
    {
        std::fprintf(stderr, "no WHOIS answers in %s\n", folder.c_str());
        std::exit(4);
    }
    std::fprintf(stderr, "WHOIS answers from %s\n", folder.c_str());
    std::string text;
    for (size_t i = 0; text.size() < size; i = (i + 1) % answers.size())
        text += answers[i];
    text.resize(size);
    return text;
}

// Serves one query with the answer, then closes and notes when.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::string answer) : m_answer(std::move(answer))
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 1);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        shutdown(m_listen, SHUT_RDWR); // ends a wait for a client that never came
        m_thread.join();
        close(m_listen);
    }

    unsigned short Port() const { return m_port; }
    bool Closed() const { return m_closed; }
    Clock::time_point ClosedAt() const { return m_closedAt; }

private:
    void Serve()
    {
        const int conn = accept(m_listen, nullptr, nullptr);
        if (conn < 0)
            return;
        char line[256];
        recv(conn, line, sizeof line, 0);
        for (size_t sent = 0; sent < m_answer.size();)
        {
            const ssize_t n = send(conn, m_answer.data() + sent, m_answer.size() - sent, 0);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        close(conn);
        m_closedAt = Clock::now();
        m_closed = true;
    }

    std::string m_answer;
    int m_listen = -1;
    unsigned short m_port = 0;
    std::thread m_thread;
    Clock::time_point m_closedAt;
    std::atomic<bool> m_closed{false};
};

// One lookup; the milliseconds from the server's close to the end of the highlighting.
double AnswerMs(MyFrame* frame, const std::string& answer)
{
    LoopbackServer server(answer);
    SetWhoIsPortForTests(server.Port());
    MessageCtrl* message = frame->GetMessageField();
    message->ReplaceAllText("Received: from relay ([192.0.2.1])");
    message->SetSelection(22, 33);
    wxWindow* whoisIp = frame->FindWindow(ID_WHOIS_IP);
    wxCommandEvent click(wxEVT_BUTTON, whoisIp->GetId());
    click.SetEventObject(whoisIp);
    whoisIp->GetEventHandler()->ProcessEvent(click);

    // The highlighting empties the status field that the query filled when it began.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline && !(server.Closed() && frame->GetStatusBar()->GetStatusText(1).empty()))
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
    const Clock::time_point end = Clock::now();
    return std::chrono::duration<double, std::milli>(end - server.ClosedAt()).count();
}
} // namespace

void RunWhoIsBench(MyFrame* frame)
{
    // Each query keeps the loopback server selected.
    const bool bIanaDefault = PrefBool(IE_IANA_DEFAULT);
    SetPrefBool(IE_IANA_DEFAULT, false);
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/Proxy/zz-bench/Proxy", "127.0.0.1");
    const int iIndex = ReadWhoIsServers(*config).Index("127.0.0.1");
    SetPrefLong(IE_LAST_PROXY, iIndex + 1);

    const std::string answer = RecordedAnswers(1024 * 1024);
    std::vector<double> times;
    for (int i = 0; i < 3; ++i)
        times.push_back(AnswerMs(frame, answer));
    std::sort(times.begin(), times.end());
    std::printf("whois_answer_1m_ms %.1f ms\n", times[times.size() / 2]);
    double slowestLine = 0;
    for (const MegabyteLine& line : MegabyteLines())
        slowestLine = std::max(slowestLine, AnswerMs(frame, line.text + "\n"));
    std::printf("whois_answer_1m_line_ms %.1f ms\n", slowestLine);
    std::fflush(stdout);

    delete frame->GetCurrentWhoIsDialog();
    SetWhoIsPortForTests(43);
    SetPrefBool(IE_IANA_DEFAULT, bIanaDefault);
}
