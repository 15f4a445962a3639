#include "SitesBench.h"

#include "BenchSupport.h"

#include "core/net/DnsResolver.h"
#include "core/net/HttpFetch.h"
#include "core/net/StopSignal.h"
#include "core/sites/AdvertisedSites.h"
#include "core/whois/RegistrarLookup.h"
#include "servers/DnsResponder.h"
#include "servers/HttpFileServer.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A megabyte of spam text and HTML whose URLs take every form the finder undoes.
std::string MegabyteOfUrls()
{
    const std::string block =
        "Dear customer, your parcel is waiting: hxxps://parcel-track[.]example/id?n=42 or visit\n"
        "http://1370164356/login, http://0x33c3770d/x, http://0137.0323.0053.0062/y and\n"
        "https://alerta-suspens\xc3\xa3o-gov.com/veri/?atendimento=1 (backup: bagon[.]la | bagon[.]to).\n"
        "<a href=\"https://www.google.com/url?q=%68%74%74%70%3A%2F%2Fbest-pharma.zone%2F&amp;sa=D\">"
        "https://www.bank.example/</a> www.shop.example/offer, https://bit.ly/3abc.\n"
        "Unsubscribe: https://list.example/u?id=";
    std::string text;
    for (int i = 0; text.size() < 1024 * 1024; ++i)
        text += block + std::to_string(i) + "\n";
    return text;
}

struct FindTimes
{
    double wallMs = 0;
    double cpuMs = 0;  // this thread's processor time: what other work on the machine does not inflate
};

FindTimes FindMs(const std::string& text)
{
    const Clock::time_point start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    const SiteList list = FindAdvertisedSites(text);
    const FindTimes times{MillisecondsSince(start), 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
    if (list.sites.empty())
        std::fprintf(stderr, "no sites found in the megabyte\n");
    return times;
}
} // namespace

void RunSitesBench()
{
    const std::string megabyte = MegabyteOfUrls();
    std::vector<double> finds, findsCpu;
    for (int i = 0; i < 5; ++i)
    {
        const FindTimes times = FindMs(megabyte);
        finds.push_back(times.wallMs);
        findsCpu.push_back(times.cpuMs);
    }
    Print("parties_1m_ms", Median(finds), "ms");
    Print("parties_1m_cpu_ms", Median(findsCpu), "ms");

    // The registry's thin answer links to the registrar's own (ours, so the
    // figure is the same with or without the recorded corpus).
    const std::string web = norvex_test::MakeTempDir("bench-sites");
    std::filesystem::create_directories(web + "/registry/domain");
    std::filesystem::create_directories(web + "/registrar/domain");
    norvex_test::HttpFileServer server(web, true);
    norvex_test::DnsResponder dns("shop.example A 192.0.2.10\nshop.example AAAA 2001:db8::10\n");
    if (!server.Running() || !dns.Running())
    {
        std::fprintf(stderr, "the HTTPS or DNS server did not start; no domain lookup figures\n");
        return;
    }
    SetTrustedCaFile(wxString::FromUTF8(server.CertificateFile()));
    const std::string registrarUrl = server.BaseUrl() + "/registrar/domain/shop.example";
    std::string thin = norvex_test::ReadFile(norvex_test::Own("rdap-domain/registry-thin.json").Path());
    thin.replace(thin.find("@REGISTRAR@"), 11, registrarUrl);
    norvex_test::WriteFile(web + "/registry/domain/shop.example", thin);
    norvex_test::WriteFile(web + "/registrar/domain/shop.example",
                           norvex_test::ReadFile(norvex_test::Own("rdap-domain/registrar-thick.json").Path()));
    const std::string dataDir = norvex_test::MakeTempDir("bench-sites-data");
    norvex_test::WriteFile(dataDir + "/dns.json",
                           R"({"services": [[["example"], [")" + server.BaseUrl() + R"(/registry/"]]]})");

    DnsOptions dnsOptions;
    dnsOptions.servers = dns.Server();
    RegistrarJob job;
    job.domain = "shop.example";
    job.wsDataDir = wxString::FromUTF8(dataDir);
    const StopSignal stop;
    std::vector<double> lookups, servers, cached;
    for (int i = 0; i < 7; ++i)
    {
        std::filesystem::remove(dataDir + "/domain-cache.json");
        Clock::time_point start = Clock::now();
        ResolveAddresses("shop.example", dnsOptions, stop);
        const RegistrarLookupResult result = LookUpRegistrar(job, stop);
        lookups.push_back(MillisecondsSince(start));
        if (result.contacts.empty())
            std::fprintf(stderr, "the domain lookup found no contact\n");

        start = Clock::now();
        LookUpRegistrar(job, stop);
        cached.push_back(MillisecondsSince(start));

        start = Clock::now();
        ResolveAddresses("shop.example", dnsOptions, stop);
        double ms = MillisecondsSince(start);
        ms += HttpGetMs(server.BaseUrl() + "/registry/domain/shop.example");
        ms += HttpGetMs(registrarUrl);
        servers.push_back(ms);
    }
    Print("lookup_domain_ms", Median(lookups), "ms");
    Print("lookup_domain_servers_ms", Median(servers), "ms");
    Print("lookup_domain_cached_ms", Median(cached), "ms");
    SetTrustedCaFile(wxString());
}
