#include "core/send/SenderConfig.h"

#include "core/config/ConfigPath.h"
#include "core/config/NamedLists.h"
#include "core/config/SettingsKeys.h"

#include <wx/intl.h>

namespace
{
// Each key of a sender group and the member that holds it, in stored order.
struct SenderKey
{
    const char* key;
    wxString SenderConfig::*member;
};
const SenderKey kSenderKeys[] = {
    {"Label", &SenderConfig::wsLabel},
    {"SMTP", &SenderConfig::wsSmtp},
    {"Port", &SenderConfig::wsPort},
    {"Security", &SenderConfig::wsSecurity},
    {"User", &SenderConfig::wsUser},
    {kSenderFromAddressKey, &SenderConfig::wsFromAddress},
    {"FromName", &SenderConfig::wsFromName},
    {"BCC", &SenderConfig::wsBcc},
    {"Organization", &SenderConfig::wsOrganization},
    {kSenderReportNmbrKey, &SenderConfig::wsReportNmbr},
    {"MyAddresses", &SenderConfig::wsMyAddresses},
    {"ReportFormat", &SenderConfig::wsReportFormat},
    {"OAuthProvider", &SenderConfig::wsOAuthProvider},
    {"OAuthAuthUrl", &SenderConfig::wsOAuthAuthUrl},
    {"OAuthTokenUrl", &SenderConfig::wsOAuthTokenUrl},
    {"OAuthScope", &SenderConfig::wsOAuthScope},
    {"OAuthClientId", &SenderConfig::wsOAuthClientId},
    {"OAuthClientSecret", &SenderConfig::wsOAuthClientSecret},
};

// The store reads "/" as a group separator and "." and ".." as path steps,
// so such a name would land its keys in another group (even the root).
bool IsPathLikeName(const wxString& wsName)
{
    return wsName.Contains("/") || wsName == "." || wsName == "..";
}

wxString SenderKeyPath(const wxString& wsName, const char* key)
{
    return wxString::Format("%s/%s/%s", kSenderGroup, wsName, key);
}

bool EndsWithDigit(const wxString& ws)
{
    return !ws.empty() && ws.Last() >= '0' && ws.Last() <= '9';
}
} // namespace

wxArrayString SenderNames(wxConfigBase& config)
{
    return ListSubgroups(config, kSenderGroup);
}

void DeleteSenderConfig(wxConfigBase& config, const wxString& wsName)
{
    config.DeleteGroup(wxString(kSenderGroup) + "/" + wsName);
}

bool ReadSenderFromAddress(wxConfigBase& config, const wxString& wsName, wxString& wsAddress)
{
    const wxString wsKey = SenderKeyPath(wsName, kSenderFromAddressKey);
    return config.Exists(wsKey) && config.Read(wsKey, &wsAddress);
}

bool WriteSenderReportNmbr(wxConfigBase& config, const wxString& wsName, const wxString& wsNmbr)
{
    config.Write(SenderKeyPath(wsName, kSenderReportNmbrKey), wsNmbr);
    return config.Flush();
}

SenderConfig ReadSenderConfig(wxConfigBase& config, const wxString& wsName)
{
    ConfigPathKeeper keep(config);
    SenderConfig sender;
    for (const SenderKey& k : kSenderKeys)
        sender.*k.member = config.Read(SenderKeyPath(wsName, k.key), wxString());
    return sender;
}

void WriteSenderConfig(wxConfigBase& config, const wxString& wsName, const SenderConfig& sender, bool bWithReportNmbr)
{
    {
        ConfigPathKeeper keep(config);
        for (const SenderKey& k : kSenderKeys)
        {
            if (!bWithReportNmbr && k.member == &SenderConfig::wsReportNmbr)
                continue;
            // The sign-in's keys belong to a sender that signs in with the browser only.
            if (wxString(k.key).StartsWith("OAuth") && !SignsInWithOAuth(sender))
                config.DeleteEntry(SenderKeyPath(wsName, k.key), false);
            else
                config.Write(SenderKeyPath(wsName, k.key), sender.*k.member);
        }
    }
    config.Flush();
}

wxString CheckSenderConfig(const SenderConfig& sender, bool bReportNmbrWanted)
{
    if (sender.wsLabel.Contains("\n"))
        return _("Multi-Line Sender??");
    if (sender.wsLabel.empty() || sender.wsLabel.find_first_not_of(" \t") == wxString::npos)
        return _("Missing 'Sender name'!");
    if (IsPathLikeName(sender.wsLabel))
        return _("A 'Sender name' cannot contain '/' and cannot be '.' or '..'!");
    if (sender.wsSmtp.empty())
        return _("Missing 'Server'!");
    if (sender.wsPort.empty())
        return _("Missing 'Port'!");
    if (sender.wsFromAddress.empty())
        return _("Missing 'From' address!");
    const OwnAddressList own = ParseOwnAddresses(sender.wsMyAddresses.utf8_string());
    if (!own.refused.empty())
        return wxString::Format(_("\"%s\" in 'My addresses' is not an e-mail address.\n"
                                  "Write one address a line, such as jane.doe@example.org."),
                                wxString::FromUTF8(own.refused.front()));
    if (bReportNmbrWanted && sender.wsReportNmbr.empty())
        return _("Missing report #!");
    if (bReportNmbrWanted && !EndsWithDigit(sender.wsReportNmbr))
        return _("The 'Report #' MUST have at least one\n") + _("numeric character at the end of the string!");
    return wxString();
}

std::vector<OwnAddress> OwnAddressesOf(const SenderConfig& sender)
{
    return ParseOwnAddresses(sender.wsMyAddresses.utf8_string()).addresses;
}
