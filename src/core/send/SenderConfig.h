// A sender configuration: the values a report is sent with, kept in the
// settings file as the group "/Sender/<name>".
#pragma once

#include "core/text/OwnAddresses.h"

#include <wx/arrstr.h>
#include <wx/config.h>
#include <wx/string.h>

struct SenderConfig
{
    wxString wsLabel;
    wxString wsSmtp;
    wxString wsPort;
    wxString wsSecurity;  // "None", "STARTTLS", "TLS" (core/send/SmtpSecurity.h) or kSecurityOAuth2; none stored reads as None
    wxString wsUser;      // the login's user name; its password lives in the keyring, never here
    wxString wsFromAddress;
    wxString wsFromName;
    wxString wsBcc;
    wxString wsOrganization;
    wxString wsReportNmbr;
    wxString wsMyAddresses;  // the user's own mailboxes, one a line: munging hides them
    wxString wsReportFormat; // kReportFormatArf; anything else is the inline text
    // Signing in with the browser (Security kSecurityOAuth2): the provider
    // preset and, for "Other" or a build without its client ID, what was typed.
    wxString wsOAuthProvider;
    wxString wsOAuthAuthUrl;
    wxString wsOAuthTokenUrl;
    wxString wsOAuthScope;
    wxString wsOAuthClientId;
    wxString wsOAuthClientSecret;  // a provider's installed-program secret, which it does not treat as secret
};

// The Security of a sender that signs in with the browser: STARTTLS (TLS on
// port 465) and a login with an access token instead of a password.
inline constexpr char kSecurityOAuth2[] = "OAuth2";

inline bool SignsInWithOAuth(const SenderConfig& sender)
{
    return sender.wsSecurity == kSecurityOAuth2;
}

// The stored report formats.
inline constexpr char kReportFormatText[] = "Text";
inline constexpr char kReportFormatArf[] = "ARF";

inline bool WantsArfReport(const SenderConfig& sender)
{
    return sender.wsReportFormat == kReportFormatArf;
}

// The addresses of "My addresses" (lines that are none are left out).
std::vector<OwnAddress> OwnAddressesOf(const SenderConfig& sender);

// The names of the stored configurations, in the store's enumeration order.
wxArrayString SenderNames(wxConfigBase& config);

// Removes a stored configuration.
void DeleteSenderConfig(wxConfigBase& config, const wxString& wsName);

// The stored From address of a configuration; false when it has none.
bool ReadSenderFromAddress(wxConfigBase& config, const wxString& wsName, wxString& wsAddress);

// Stores the configuration's next report number. False when the settings
// file could not be written: the store still holds the number, so it is not
// used twice while the program runs.
bool WriteSenderReportNmbr(wxConfigBase& config, const wxString& wsName, const wxString& wsNmbr);

// Reads "/Sender/<name>/..." (missing keys read as empty text).
SenderConfig ReadSenderConfig(wxConfigBase& config, const wxString& wsName);

// Writes the keys of "/Sender/<name>" in their stored order and flushes the
// store; "ReportNmbr" only with bWithReportNmbr, so an unused one keeps its value.
void WriteSenderConfig(wxConfigBase& config, const wxString& wsName, const SenderConfig& sender,
                       bool bWithReportNmbr = true);

// The message that refuses a configuration as entered, or empty text when it
// may be stored; the name is its wsLabel.
wxString CheckSenderConfig(const SenderConfig& sender, bool bReportNmbrWanted);
