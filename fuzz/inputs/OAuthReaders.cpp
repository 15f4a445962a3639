// What a sign-in reads from outside: the browser's request head and its
// redirect to the loopback listener, the token endpoint's answer, and the challenge a
// mail server refuses a token with.
#include "FuzzInputs.h"

#include "core/oauth/LoopbackRedirect.h"
#include "core/oauth/TokenEndpoint.h"
#include "core/send/SmtpAuth.h"

namespace norvex_fuzz
{
void ReadOAuthAnswer(std::string_view bytes)
{
    const std::string text(bytes);
    for (long lStatus : {200L, 400L})
    {
        const TokenAnswer answer = ReadTokenAnswer(text, lStatus);
        if (answer.kind == TokenAnswer::Kind::Tokens && (answer.tokens.access.empty() || lStatus != 200))
            Fail("tokens taken from an answer that holds none");
        if (answer.kind != TokenAnswer::Kind::Tokens && answer.wsWhy.empty())
            Fail("a token answer refused without a sentence");
    }
    const std::string target = RedirectTargetOf(text);
    if (!target.empty() && target.compare(0, 10, "/signed-in") != 0)
        Fail("a request for another path taken as the redirect");
    const RedirectResult redirect = ReadRedirectTarget(text, "expected-state");
    if (redirect.kind == RedirectResult::Kind::Code && redirect.code.empty())
        Fail("a redirect taken without a code");
    // A state cannot be two things at once: one of them is a forged state taken.
    if (redirect.kind == RedirectResult::Kind::Code &&
        ReadRedirectTarget(text, "another-state").kind == RedirectResult::Kind::Code)
        Fail("a redirect taken whatever its state");
    if (TokenRefusalText(text).empty() || TokenRefusalText(Base64(text)).empty())
        Fail("a token refusal without a sentence");
}
} // namespace norvex_fuzz
