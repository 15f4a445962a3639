/*
 * Loads and saves a sender's settings through one table that pairs each key with a member of
 * SenderConfig. Reading and writing both walk this table, so a new setting needs one new row to be
 * handled in both directions.
 */
#include "send/SenderConfig.h"

#include "config/ConfigPath.h"

namespace
{
// Each key of a sender group and the member that holds it.
struct SenderKey
{
    const char* key;
    // A pointer to member: sender.*k.member picks the field in whichever SenderConfig is at hand.
    wxString SenderConfig::*member;
};
const SenderKey kSenderKeys[] = {
    {"Label", &SenderConfig::wsLabel},
    {"SMTP", &SenderConfig::wsSmtp},
    {"Port", &SenderConfig::wsPort},
    {"FromAddress", &SenderConfig::wsFromAddress},
    {"FromName", &SenderConfig::wsFromName},
    {"BCC", &SenderConfig::wsBcc},
    {"Organization", &SenderConfig::wsOrganization},
    {"ReportNmbr", &SenderConfig::wsReportNmbr},
};
} // namespace

SenderConfig ReadSenderConfig(wxConfigBase& config, const wxString& wsName)
{
    ConfigPathKeeper keep(config);
    SenderConfig sender;
    for (const SenderKey& k : kSenderKeys)
        sender.*k.member = config.Read(wxString::Format("/Sender/%s/%s", wsName, k.key), wxString());
    return sender;
}

void WriteSenderConfig(wxConfigBase& config, const wxString& wsName, const SenderConfig& sender)
{
    {
        // The inner block ends the keeper's life before the store is flushed.
        ConfigPathKeeper keep(config);
        for (const SenderKey& k : kSenderKeys)
            config.Write(wxString::Format("/Sender/%s/%s", wsName, k.key), sender.*k.member);
    }
    config.Flush();
}
