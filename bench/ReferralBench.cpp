#include "ReferralBench.h"

#include "BenchSupport.h"
#include "LoopbackWhoIsServer.h"

#include "app/Norvex.h"
#include "core/net/StopSignal.h"
#include "core/whois/WhoIsClient.h"
#include "core/whois/WhoIsWire.h"
#include "frame/MessageCtrl.h"
#include "frame/MyFrame.h"
#include "support/Fixtures.h"
#include "whois/WhoIsDialogPeer.h"

#include <wx/app.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// A registry's answer that refers on, the answer of the server it names, and
// an address of the second answer's network with its abuse contact.
struct ReferralCase
{
    std::string first;
    std::string second;
    wxString wsAddress;
    wxString wsAbuse;
};

// ARIN referring to RIPE from the recorded corpus when present, else ours.
ReferralCase PickCase()
{
    using norvex_test::Own;
    using norvex_test::ReadFile;
    using norvex_test::Recorded;
    if (norvex_test::HaveSharedFixtures())
        return {ReadFile(Recorded("whois/arin-130.66.76.222.txt").Path()),
                ReadFile(Recorded("whois/ripe-151.99.187.181.txt").Path()), "151.99.187.181",
                "abuse@business.telecomitalia.it"};
    return {ReadFile(Own("whois/arin-referral.txt").Path()), ReadFile(Own("whois/ripe.txt").Path()), "192.0.2.77",
            "abuse@isp.example.net"};
}

// The answer with its referral line pointing at the loopback port.
std::string ReferringTo(std::string answer, unsigned short uPort)
{
    const size_t at = answer.find("ReferralServer:");
    const size_t end = answer.find('\n', at);
    if (at != std::string::npos)
        answer.replace(at, end - at, "ReferralServer: whois://127.0.0.1:" + std::to_string(uPort));
    return answer;
}

// From the press until the window has selected the abuse address.
double PickMs(MyFrame* frame, const wxString& wsAddress, const wxString& wsAbuse)
{
    const Clock::time_point start = Clock::now();
    PressWhoIsIp(frame, wsAddress);
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    for (;;)
    {
        auto* dialog = dynamic_cast<MyDialogWhoIs*>(frame->GetCurrentWhoIsDialog());
        if ((dialog && dialog->IsConnectionClosed() && WhoIsDialogPeer::Results(dialog)->GetSelectedText() == wsAbuse) ||
            Clock::now() > deadline)
            break;
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
    return MillisecondsSince(start);
}

// The same two hops through the WHOIS client alone, without a window.
class NoWindow : public LookupHooks
{
public:
    void Begin() override {}
    void Text(const wxString&) override {}
    void Status(const wxString&) override {}
    void Box(LookupBox, const wxString&) override {}
    void Answer(const LookupAnswer&) override {}
    void Finished(LookupEnd, const wxString&) override {}
};

double ClientMs(const ReferralCase& c)
{
    LoopbackWhoIsServer second(c.second);
    LoopbackWhoIsServer first(ReferringTo(c.first, second.Port()));
    WhoIsJob job;
    job.wsAddress = c.wsAddress;
    job.wsServer = job.wsServerShown = "127.0.0.1";
    job.uPort = first.Port();
    job.bLoopbackReferralsOnly = true;
    NoWindow hooks;
    StopSignal stop;
    const Clock::time_point start = Clock::now();
    RunWhoIsLookup(job, hooks, stop);
    return MillisecondsSince(start);
}
} // namespace

void RunReferralBench(MyFrame* frame)
{
    const ReferralCase c = PickCase();
    const bool bAutoAbuse = wxGetApp().prefs.Get(Pref::AutoWhoIsAbuse);
    wxGetApp().prefs.Set(Pref::AutoWhoIsAbuse, true);
    std::vector<double> referral, servers, client, cached;
    for (int i = 0; i < 5; ++i)
    {
        // Each round starts without the answer kept and without the window of the round before.
        frame->KeptAnswers().Clear();
        delete frame->GetCurrentWhoIsDialog();
        LoopbackWhoIsServer second(c.second);
        LoopbackWhoIsServer first(ReferringTo(c.first, second.Port()));
        SetWhoIsPortForTests(first.Port());
        referral.push_back(PickMs(frame, c.wsAddress, c.wsAbuse));
        servers.push_back(first.OwnMs() + second.OwnMs());
        client.push_back(ClientMs(c));
        delete frame->GetCurrentWhoIsDialog();
        cached.push_back(PickMs(frame, c.wsAddress, c.wsAbuse));
    }
    Print("lookup_referral_ms", Median(referral), "ms");
    Print("lookup_referral_servers_ms", Median(servers), "ms");
    Print("lookup_referral_client_ms", Median(client), "ms");
    Print("lookup_cached_ms", Median(cached), "ms");
    frame->KeptAnswers().Clear();
    wxGetApp().prefs.Set(Pref::AutoWhoIsAbuse, bAutoAbuse);
}
