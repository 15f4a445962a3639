// Where a sender signs in with OAuth2: the provider's authorization and
// token endpoints, the scope that allows SMTP, and this program's client
// registration with it.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

struct SenderConfig;

struct OAuthClient
{
    std::string authUrl;
    std::string tokenUrl;
    std::string scope;
    std::string clientId;
    std::string clientSecret;  // only where the provider wants one from installed programs
};

struct OAuthProvider
{
    wxString wsName;         // as stored and shown: "Google", "Microsoft", "Other"
    OAuthClient client;      // "Other": empty, the user types it
    wxString wsRegisterAt;   // where a client ID is registered
    wxString wsSmtpServer;   // the submission server that goes with it
};

inline constexpr char kOtherProvider[] = "Other";

// Google, Microsoft and Other, in the order offered. The client IDs are the
// build's own (its options NORVEX_GOOGLE_CLIENT_ID and so on), empty when the
// build has none.
const std::vector<OAuthProvider>& OAuthProviders();

// The preset of that name; Other for any name that is none.
const OAuthProvider& OAuthProviderNamed(const wxString& wsName);

// The client a sender signs in with: its preset's endpoints and scope, the
// client ID typed or else the build's; "Other" as typed.
OAuthClient OAuthClientOf(const SenderConfig& sender);

// The message that refuses the client as entered, or empty text.
wxString CheckOAuthClient(const OAuthClient& client);
