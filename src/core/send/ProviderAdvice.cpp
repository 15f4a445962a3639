#include "core/send/ProviderAdvice.h"

#include <wx/intl.h>

namespace
{
struct Advice
{
    const char* szCode;    // the enhanced status code or word the reply holds
    const char* szAlso;    // and this text, when given (lower case)
    const char* szAdvice;
};

// The more particular replies first.
const Advice kAdvice[] = {
    {"5.7.139", nullptr,
     wxTRANSLATE("The provider has turned password logins off for this account, app passwords included: choose "
                 "Security \"OAuth2 (sign in with the browser)\" for this sender.")},
    {"5.7.30", nullptr,
     wxTRANSLATE("Password logins (basic authentication) are turned off for this mailbox: choose Security \"OAuth2 "
                 "(sign in with the browser)\", or ask the mailbox's administrator to allow SMTP AUTH.")},
    {"5.7.9", "application-specific password",
     wxTRANSLATE("The account wants an app password: create one in the account's security settings and enter it "
                 "as the password, or choose Security \"OAuth2 (sign in with the browser)\".")},
    {"SendAsDenied", nullptr,
     wxTRANSLATE("The provider does not let this login send as the From address: use the login's own address as "
                 "From, or have send-as rights granted for it.")},
    {"5.2.252", nullptr,
     wxTRANSLATE("The provider does not let this login send as the From address: use the login's own address as "
                 "From, or have send-as rights granted for it.")},
    {"5.7.57", nullptr,
     wxTRANSLATE("The server takes mail only after a login: enter the user name of this sender (and use STARTTLS "
                 "on port 587).")},
    {"5.7.1", "relay access denied",
     wxTRANSLATE("The server does not pass mail on for you: log in with a user name, or send through your own "
                 "provider's submission server.")},
    {"relay access denied", nullptr,
     wxTRANSLATE("The server does not pass mail on for you: log in with a user name, or send through your own "
                 "provider's submission server.")},
};

bool IsRateLimit(const wxString& wsLower)
{
    for (const char* szWord : {"rate", "too many", "limit", "throttl", "try again later"})
        if (wsLower.Contains(szWord))
            return true;
    return false;
}

wxString DomainOf(const wxString& wsAddress)
{
    return wsAddress.AfterLast('@').Lower().Trim().Trim(false);
}
} // namespace

wxString RefusalAdvice(const wxString& wsReply)
{
    const wxString wsLower = wsReply.Lower();
    for (const Advice& advice : kAdvice)
        if (wsLower.Contains(wxString(advice.szCode).Lower()) && (!advice.szAlso || wsLower.Contains(advice.szAlso)))
            return wxGetTranslation(advice.szAdvice);
    // 421 closes the connection, 45x refuses for now; either may be a limit.
    const bool bLimit = IsRateLimit(wsLower);
    if ((wsReply.StartsWith("421") || wsReply.StartsWith("45")) && bLimit)
        return _("The provider is limiting how much you send: wait an hour or so before the next report.");
    if (wsReply.StartsWith("421"))
        return _("The server is not taking mail just now: try again later.");
    return wxString();
}

wxString FromDomainWarning(const wxString& wsFromAddress, const wxString& wsLogin, const wxString& wsServer)
{
    if (!wsLogin.Contains("@") || !wsFromAddress.Contains("@") || DomainOf(wsLogin) == DomainOf(wsFromAddress))
        return wxString();
    const wxString wsHost = wsServer.Lower();
    if (wsHost.Contains("gmail") || wsHost.Contains("google"))
        return wxString::Format(_("Gmail will replace the From address %s with your login's own (%s) unless it is "
                                  "set up as a \"Send mail as\" address of the account."),
                                wsFromAddress, wsLogin);
    if (wsHost.Contains("office365") || wsHost.Contains("outlook") || wsHost.Contains("hotmail"))
        return wxString::Format(_("Outlook will refuse the report (554 5.2.252 SendAsDenied) unless %s may send as "
                                  "%s."),
                                wsLogin, wsFromAddress);
    return wxString::Format(_("The From address %s is not in your login's domain (%s): the provider may refuse the "
                              "report or replace the From address with the login's own."),
                            wsFromAddress, DomainOf(wsLogin));
}
