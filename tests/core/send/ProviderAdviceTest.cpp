// The providers' refusals as the user reads them, and the From warning.
#include "core/send/ProviderAdvice.h"
#include "core/send/SessionOutcomeText.h"

#include <gtest/gtest.h>

namespace
{

TEST(ProviderAdvice, RefusalsSayWhatToDoNext)
{
    const std::pair<const char*, const char*> cases[] = {
        {"535 5.7.139 Authentication unsuccessful, basic authentication is disabled. [DB8PR04CA0001]", "OAuth2"},
        {"550 5.7.30 Basic authentication is not supported for Client Submission.", "allow SMTP AUTH"},
        {"534-5.7.9 Application-specific password required. Learn more at\n534 5.7.9 https://support.example",
         "app password"},
        {"554 5.2.252 SendAsDenied; desk@x.example not allowed to send as other@y.example", "send-as rights"},
        {"530 5.7.57 Client not authenticated to send mail.", "after a login"},
        {"554 5.7.1 <abuse@isp.example>: Relay access denied", "does not pass mail on"},
        {"421 4.7.0 Try again later, closing connection. (rate limit exceeded)", "wait an hour"},
        {"451 4.7.500 Server busy, too many messages", "wait an hour"},
        {"421 4.3.2 Service shutting down", "try again later"},
        // Known codes with another meaning, and the unknown, get no advice.
        {"550 5.7.1 Message rejected as spam", ""},
        {"535 5.7.8 Error: authentication failed", ""},
        {"451 4.3.0 Temporary lookup failure", ""},
    };
    for (const auto& [reply, says] : cases)
    {
        const wxString wsAdvice = RefusalAdvice(reply);
        if (*says)
            EXPECT_NE(wsAdvice.Find(says), wxNOT_FOUND) << reply << " -> " << wsAdvice;
        else
            EXPECT_TRUE(wsAdvice.empty()) << reply << " -> " << wsAdvice;
    }

    SessionResult refused;
    refused.outcome = SessionOutcome::Refused;
    refused.wsStep = "AUTH LOGIN";
    refused.wsReply = cases[0].first;
    EXPECT_EQ(FailureMessage(refused), wxString("The mail server refused AUTH LOGIN:\n") + cases[0].first + "\n\n" +
                                           RefusalAdvice(cases[0].first) + "\n\nThe report was not sent.");
}

TEST(ProviderAdvice, FromOutsideTheLoginsDomain)
{
    struct Case
    {
        const char* from;
        const char* login;
        const char* server;
        const char* says;
    };
    const Case cases[] = {
        {"abuse-desk@reporter.example", "me@gmail.com", "smtp.gmail.com", "Gmail will replace"},
        {"abuse-desk@reporter.example", "me@outlook.com", "smtp-mail.outlook.com", "SendAsDenied"},
        {"abuse-desk@reporter.example", "me@mail.example", "smtp.mail.example", "may refuse"},
        {"Me@Mail.Example", "me@mail.example", "smtp.gmail.com", ""},
        {"abuse-desk@reporter.example", "me", "smtp.gmail.com", ""},
    };
    for (const Case& c : cases)
    {
        const wxString wsWarning = FromDomainWarning(c.from, c.login, c.server);
        if (*c.says)
            EXPECT_NE(wsWarning.Find(c.says), wxNOT_FOUND) << c.from << " " << c.login << " -> " << wsWarning;
        else
            EXPECT_TRUE(wsWarning.empty()) << wsWarning;
    }
}

} // namespace
