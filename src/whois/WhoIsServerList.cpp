#include "whois/WhoIsServerList.h"

#include "config/ConfigPath.h"
#include "config/NamedLists.h"

#include <wx/intl.h>

const char* const kDefaultIanaServer = "Default - IANA";

namespace
{
wxString HostKey(const wxString& wsName)
{
    return wxString::Format(_("/Proxy/%s/Proxy"), wsName);
}
} // namespace

wxArrayString ReadWhoIsServers(wxConfigBase& config)
{
    wxArrayString hosts;
    for (const wxString& name : ListSubgroups(config, "/Proxy"))
        hosts.Add(config.Read(HostKey(name), wxString()));
    return hosts;
}

wxString FindWhoIsServerName(wxConfigBase& config, const wxString& wsHost)
{
    wxString wsName;
    for (const wxString& name : ListSubgroups(config, "/Proxy"))
        if (config.Read(HostKey(name), wxString()) == wsHost)
            wsName = name;
    return wsName;
}

void WriteWhoIsServer(wxConfigBase& config, const wxString& wsName, const wxString& wsHost)
{
    {
        ConfigPathKeeper keep(config);
        config.Write(wxString::Format(_("/Proxy/%s"), wsName) + "/Proxy", wsHost);
    }
    config.Flush();
}

bool DeleteWhoIsServer(wxConfigBase& config, const wxString& wsHost)
{
    for (const wxString& name : ListSubgroups(config, "/Proxy"))
    {
        if (config.Read(HostKey(name), wxString()) != wsHost)
            continue;
        {
            ConfigPathKeeper keep(config);
            config.DeleteEntry(HostKey(name), true);
        }
        config.Flush();
        return true;
    }
    return false;
}
