// IANA's files that go with the IPv4 registry: the RDAP bootstrap files (for
// addresses and for domains) and the IPv6 unicast registry, refreshed with it in the data directory.
#pragma once

#include <wx/string.h>

#include <vector>

class StopSignal;

struct LookupFileRefresh
{
    wxString wsFileName;
    bool bInstalled = false;
    wxString wsError;  // why the copy in the data directory was kept
};

// Downloads each file beside its place and puts it there once it reads as
// what it should be; a download that fails or does not read keeps the copy
// that is there. wsBootstrapBaseUrl is the folder of ipv4.json, ipv6.json and dns.json.
std::vector<LookupFileRefresh> RefreshLookupFiles(const wxString& wsDataDir, const wxString& wsBootstrapBaseUrl,
                                                  const wxString& wsIpv6RegistryUrl, const StopSignal* stop = nullptr);
