// The token endpoint's answer: tokens, a refusal or a failure, never without
// a reason to show.
#include "FuzzInputs.h"

#include "core/oauth/TokenEndpoint.h"

#include <iterator>

namespace norvex_fuzz
{
// The first byte picks the HTTP status, the rest is the body.
void ReadTokenEndpointAnswer(std::string_view bytes)
{
    if (bytes.empty())
        return;
    static const long kStatus[] = {200, 400, 401, 500, 302, 201};
    const long lStatus = kStatus[static_cast<unsigned char>(bytes[0]) % std::size(kStatus)];
    const TokenAnswer answer = ::ReadTokenAnswer(std::string(bytes.substr(1)), lStatus);
    if (answer.kind == TokenAnswer::Kind::Tokens && (answer.tokens.access.empty() || lStatus != 200))
        Fail("tokens without an access token or from an error status");
    if (answer.kind != TokenAnswer::Kind::Tokens && answer.wsWhy.empty())
        Fail("a token answer refused or failed without a reason");
    if (answer.bSignInAgain && answer.kind != TokenAnswer::Kind::Refused)
        Fail("asked to sign in again without a refusal");
    if (!answer.wsWhy.empty() && answer.wsWhy.utf8_string().empty())
        Fail("a reason that cannot be shown");
}
} // namespace norvex_fuzz
