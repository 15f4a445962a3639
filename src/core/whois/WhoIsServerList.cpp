#include "core/whois/WhoIsServerList.h"

#include "core/config/ConfigPath.h"
#include "core/config/NamedLists.h"
#include "core/config/SettingsKeys.h"

#include <wx/intl.h>

const char* const kDefaultIanaServer = "Default - IANA";

wxString WhoIsServerKey(const wxString& wsName)
{
    return wxString::Format("%s/%s/%s", kProxyGroup, wsName, kProxyKey);
}

wxArrayString ReadWhoIsServers(wxConfigBase& config)
{
    wxArrayString hosts;
    for (const wxString& name : ListSubgroups(config, kProxyGroup))
        hosts.Add(config.Read(WhoIsServerKey(name), wxString()));
    return hosts;
}

wxString FindWhoIsServerName(wxConfigBase& config, const wxString& wsHost)
{
    wxString wsName;
    for (const wxString& name : ListSubgroups(config, kProxyGroup))
        if (config.Read(WhoIsServerKey(name), wxString()) == wsHost)
            wsName = name;
    return wsName;
}

void WriteWhoIsServer(wxConfigBase& config, const wxString& wsName, const wxString& wsHost)
{
    {
        ConfigPathKeeper keep(config);
        config.Write(WhoIsServerKey(wsName), wsHost);
    }
    config.Flush();
}

bool DeleteWhoIsServer(wxConfigBase& config, const wxString& wsHost)
{
    for (const wxString& name : ListSubgroups(config, kProxyGroup))
    {
        if (config.Read(WhoIsServerKey(name), wxString()) != wsHost)
            continue;
        {
            ConfigPathKeeper keep(config);
            config.DeleteEntry(WhoIsServerKey(name), true);
        }
        config.Flush();
        return true;
    }
    return false;
}
