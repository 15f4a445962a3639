// How a sender configuration's connection is protected.
#pragma once

#include <wx/string.h>

enum class SmtpSecurity
{
    None,      // plain text, as configurations from before this choice send
    StartTls,  // plain connect, then STARTTLS before anything else
    Tls        // TLS from the first byte
};

// "None", "STARTTLS", "TLS" as stored ("OAuth2" is STARTTLS with a token
// login); anything else (or nothing) is None.
SmtpSecurity SecurityFromText(const wxString& wsText);
wxString SecurityText(SmtpSecurity security);

// The port that goes with each: 25, 587, 465.
unsigned short DefaultPortOf(SmtpSecurity security);
