#include "SendBench.h"

#include "BenchSupport.h"

#include "app/Norvex.h"
#include "core/oauth/AccessTokens.h"
#include "core/oauth/OAuthSignIn.h"
#include "core/send/SenderConfig.h"
#include "core/send/SmtpSecurity.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"
#include "servers/OAuthTestServer.h"
#include "servers/SmtpTestServer.h"
#include "servers/TestCertificates.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/ffile.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// About 1 MB of spam-like lines; every seventh starts with a period.
wxString MegabyteMessage()
{
    wxString text;
    for (int i = 0; text.length() < 1024 * 1024; ++i)
        text += i % 7 == 0 ? wxString::Format(".%d a line that starts with a period\n", i)
                           : wxString::Format("Received: from unknown ([192.0.2.%d]) by mx%d.example.net "
                                              "with SMTP id %08x; visit http://spam.example/%d\n",
                                              i % 250, i % 9, i, i);
    return text;
}

// Lets the window finish what earlier steps left for idle time.
void Settle()
{
    for (int i = 0; i < 3; ++i)
    {
        wxYield();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// Sends the file with swaks to the server; quiet, as a script would run it.
double SwaksMs(unsigned short iPort, const std::string& dataFile, bool bTls)
{
    const std::string server = "127.0.0.1:" + std::to_string(iPort);
    std::vector<std::string> args = {"/usr/bin/swaks", "--silent", "2", "--server", server,
                                     "--helo", "reporter", "--from", "desk@reporter.example",
                                     "--to", "abuse@isp.example", "--data", "@" + dataFile};
    if (bTls)
        args.push_back("--tls");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    const double ms = MsSince(start);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        std::fprintf(stderr, "swaks failed: status %d\n", status);
    return ms;
}

// Where a signed-in sender's tokens come from: a local authorization server
// that issues one access token, which the mail server takes.
struct BenchSignIn
{
    const char* user = "desk@reporter.example";
    const char* token = "bench-access-token";
    std::unique_ptr<norvex_test::OAuthTestServer> server;
};

// Sends the 1 MB report five times through the window and, after each, the
// same bytes with swaks to the same server; prints both medians (a sender
// that signs in: no swaks, its median beside `peerMs`). Gives the median.
double SendSideBySide(MyFrame* frame, SmtpSecurity security, const char* figure, BenchSignIn* signIn = nullptr,
                      double peerMs = 0)
{
    const bool bTls = security != SmtpSecurity::None;
    // The server's certificate is made for localhost and trusted by this process only.
    std::vector<std::string> options = bTls ? norvex_test::TlsServerOptions("good") : std::vector<std::string>();
    if (signIn)
        options.insert(options.end(), {"--token", std::string(signIn->user) + ":" + signIn->token});
    norvex_test::SmtpTestServer server(options);
    if (server.Port() == 0)
    {
        std::fprintf(stderr, "send bench: the SMTP test server did not start\n");
        return 0;
    }
    wxConfigBase& config = *wxConfigBase::Get();
    SenderConfig sender;
    sender.wsLabel = "Bench";
    sender.wsSmtp = bTls ? "localhost" : "127.0.0.1";
    sender.wsPort = wxString::Format("%u", server.Port());
    sender.wsSecurity = SecurityText(security);
    if (signIn)
    {
        // Signed in before the runs: the first run fetches the access token,
        // the others use it as it is cached.
        signIn->server = std::make_unique<norvex_test::OAuthTestServer>(
            std::vector<std::string>{"--user", signIn->user, "--access-token", signIn->token});
        const OAuthClient client = signIn->server->Client();
        sender.wsSecurity = kSecurityOAuth2;
        sender.wsUser = signIn->user;
        sender.wsOAuthProvider = kOtherProvider;
        sender.wsOAuthAuthUrl = wxString::FromUTF8(client.authUrl);
        sender.wsOAuthTokenUrl = wxString::FromUTF8(client.tokenUrl);
        sender.wsOAuthScope = wxString::FromUTF8(client.scope);
        sender.wsOAuthClientId = wxString::FromUTF8(client.clientId);
        norvex_test::TestBrowser browser;
        const SignInResult result = SignInWithBrowser(
            client, sender.wsUser, [&browser](const std::string& url) { return browser.Open(url); }, SignInWaits(),
            nullptr);
        browser.Finish();
        wxString wsWhy;
        if (result.kind != SignInResult::Kind::SignedIn)
        {
            std::fprintf(stderr, "send bench: no sign-in: %s\n", static_cast<const char*>(result.wsWhy.utf8_str()));
            return 0;
        }
        AccessTokens(frame->Passwords()).Keep(client, sender.wsUser, result.tokens, wsWhy);
    }
    sender.wsFromAddress = "desk@reporter.example";
    sender.wsFromName = "Spam Desk";
    sender.wsReportNmbr = "B-1";
    WriteSenderConfig(config, "Bench", sender);

    const std::string dataFile = "/tmp/norvex-bench-send.eml";
    std::vector<double> norvex, swaks;
    for (int run = 0; run < 5; ++run)
    {
        frame->GetToField()->SetValue("abuse@isp.example");
        frame->GetSubjectChoice()->SetSelection(0);
        wxCommandEvent send(wxEVT_MENU, ID_SEND);
        Settle();
        // From the command until the send has ended and the events it queued
        // have run; the text view lays out the pane's new lines later, in its
        // own idle steps between the user's input.
        const Clock::time_point start = Clock::now();
        frame->ProcessWindowEvent(send);
        while (frame->IsSending())
        {
            wxTheApp->ProcessPendingEvents();
            std::this_thread::yield();
        }
        wxTheApp->ProcessPendingEvents();
        norvex.push_back(MsSince(start));

        // swaks sends exactly what the server received from us.
        const std::vector<norvex_test::ReceivedMail> mails = server.Mails();
        if (signIn)
        {
            // Only the token logs in: swaks has none, so the window's runs stand alone.
            if (mails.size() != static_cast<size_t>(run + 1))
            {
                std::fprintf(stderr, "send bench: the signed-in report did not arrive\n");
                return 0;
            }
            continue;
        }
        // One from each earlier Norvex and swaks run, and this one.
        if (mails.size() != static_cast<size_t>(2 * run + 1))
        {
            std::fprintf(stderr, "send bench: the report did not arrive\n");
            return 0;
        }
        wxFFile(dataFile, "wb").Write(mails.back().content.data(), mails.back().content.size());
        swaks.push_back(SwaksMs(server.Port(), dataFile, bTls));
    }
    wxRemoveFile(dataFile);
    const double ms = Median(norvex);
    std::printf("%s_ms %.1f ms\n", figure, ms);
    if (signIn)
        std::printf("  beside send_1m_tls_ms %.1f ms (%.2fx)\n", peerMs, peerMs > 0 ? ms / peerMs : 0.0);
    else
    {
        const double swaksMs = Median(swaks);
        std::printf("%s_swaks_ms %.1f ms (%.2fx)\n", figure, swaksMs, ms / swaksMs);
    }
    std::fflush(stdout);
    return ms;
}
} // namespace

void RunSendBench(MyFrame* frame)
{
    wxGetApp().prefs.Set(Pref::AutoMungeOnSend, false);
    wxGetApp().prefs.Set(Pref::LogWanted, true);
    wxGetApp().prefs.Set(Pref::DisplaySmtpMessages, true);
    wxGetApp().prefs.Set(Pref::IpLogWanted, true);
    wxGetApp().prefs.Set(Pref::IncludeReportNmbr, true);
    frame->GetFromChoice()->SetSelection(frame->GetFromChoice()->Append("Bench"));
    if (frame->GetSubjectChoice()->IsEmpty())
        frame->GetSubjectChoice()->Append("Spam from your network");
    frame->GetMessageField()->ReplaceAllText(MegabyteMessage());
    SendSideBySide(frame, SmtpSecurity::None, "send_1m");
    const double tlsMs = SendSideBySide(frame, SmtpSecurity::StartTls, "send_1m_tls");
    BenchSignIn signIn;
    SendSideBySide(frame, SmtpSecurity::StartTls, "send_1m_oauth", &signIn, tlsMs);
}
