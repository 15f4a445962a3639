/*
 * Turns a sender's settings into the OAuthClient used for signing in and for renewing tokens.
 * OAuthClientOf starts from a copy of the named preset and lays the user's own entries over it;
 * CheckOAuthClient then says whether the result can be used. The presets live in one static list,
 * so references to them stay valid while the program runs.
 */
#include "core/oauth/OAuthProvider.h"

#include "core/send/SenderConfig.h"

#include <wx/intl.h>


const std::vector<OAuthProvider>& OAuthProviders()
{
    // Google's installed-program clients come with a secret that is not
    // secret (its own documentation says so); Microsoft's public clients have none.
    static const std::vector<OAuthProvider> providers = {
        {"Google",
         {"https://accounts.google.com/o/oauth2/v2/auth", "https://oauth2.googleapis.com/token",
          "https://mail.google.com/", NORVEX_GOOGLE_CLIENT_ID, NORVEX_GOOGLE_CLIENT_SECRET},
         "https://console.cloud.google.com/apis/credentials",
         "smtp.gmail.com"},
        {"Microsoft",
         {"https://login.microsoftonline.com/common/oauth2/v2.0/authorize",
          "https://login.microsoftonline.com/common/oauth2/v2.0/token",
          "https://outlook.office.com/SMTP.Send offline_access", NORVEX_MICROSOFT_CLIENT_ID, ""},
         "https://entra.microsoft.com (App registrations)",
         "smtp.office365.com"},
        {kOtherProvider, {}, wxString(), wxString()},
    };
    return providers;
}

const OAuthProvider& OAuthProviderNamed(const wxString& wsName)
{
    for (const OAuthProvider& provider : OAuthProviders())
        if (provider.wsName == wsName)
            return provider;
    // Relies on Other being the last entry of the list; a new preset has to go before it.
    return OAuthProviders().back();
}

OAuthClient OAuthClientOf(const SenderConfig& sender)
{
    const OAuthProvider& preset = OAuthProviderNamed(sender.wsOAuthProvider);
    // Blanks around pasted text are dropped, as they would otherwise become part of an address or
    // ID.
    const auto text = [](const wxString& ws) { return std::string(ws.Strip(wxString::both).utf8_str()); };
    OAuthClient client = preset.client;
    if (preset.wsName == kOtherProvider)
    {
        client.authUrl = text(sender.wsOAuthAuthUrl);
        client.tokenUrl = text(sender.wsOAuthTokenUrl);
        client.scope = text(sender.wsOAuthScope);
    }
    // ID and secret are replaced together, even when the typed secret is empty, so the build's
    // secret is not sent with somebody else's ID. An ID of blanks alone counts as not typed.
    if (!sender.wsOAuthClientId.Strip(wxString::both).empty())
    {
        client.clientId = text(sender.wsOAuthClientId);
        client.clientSecret = text(sender.wsOAuthClientSecret);
    }
    return client;
}

wxString CheckOAuthClient(const OAuthClient& client)
{
    const auto web = [](const std::string& url) {
        // The lengths are those of the prefixes, 8 and 17 characters. Plain http passes for the
        // loopback address with a port, and the comparison is case-sensitive.
        return url.compare(0, 8, "https://") == 0 || url.compare(0, 17, "http://127.0.0.1:") == 0;
    };
    if (client.clientId.empty())
        return _("Enter the client ID this program is registered with at the provider.");
    if (!web(client.authUrl) || !web(client.tokenUrl))
        return _("The authorization and token addresses must begin with https://.");
    return wxString();
}
