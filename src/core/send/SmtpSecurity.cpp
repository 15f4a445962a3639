#include "core/send/SmtpSecurity.h"

SmtpSecurity SecurityFromText(const wxString& wsText)
{
    // A sender that signs in with the browser ("OAuth2") submits with STARTTLS.
    if (wsText == "STARTTLS" || wsText == "OAuth2")
        return SmtpSecurity::StartTls;
    if (wsText == "TLS")
        return SmtpSecurity::Tls;
    return SmtpSecurity::None;
}

wxString SecurityText(SmtpSecurity security)
{
    switch (security)
    {
    case SmtpSecurity::StartTls:
        return "STARTTLS";
    case SmtpSecurity::Tls:
        return "TLS";
    case SmtpSecurity::None:
        break;
    }
    return "None";
}

unsigned short DefaultPortOf(SmtpSecurity security)
{
    switch (security)
    {
    case SmtpSecurity::StartTls:
        return 587;
    case SmtpSecurity::Tls:
        return 465;
    case SmtpSecurity::None:
        break;
    }
    return 25;
}
