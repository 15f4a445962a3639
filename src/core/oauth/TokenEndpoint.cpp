/*
 * Posts a form to a provider's token endpoint and turns whatever happens into a TokenAnswer.
 * RequestTokens adds the client's identity to the caller's fields, so code exchange and renewal
 * share it, and collects the answer in memory. A completed transfer goes to ReadTokenAnswer,
 * whatever its HTTP status; a broken one is sorted by stop signal and curl code. Form and body are
 * wiped once used.
 */
#include "core/oauth/TokenEndpoint.h"

#include "core/net/HttpFetch.h"
#include "core/net/StopSignal.h"
#include "core/whois/JsonText.h"

#include <wx/intl.h>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <strings.h>

namespace
{
TokenAnswer Failure(const wxString& wsWhy)
{
    TokenAnswer answer;
    answer.wsWhy = wsWhy;
    return answer;
}

// expires_in as a number of seconds (some endpoints send it as text); an
// hour when missing, as the endpoints we know grant.
long long ExpiresIn(const nlohmann::json& doc)
{
    const auto found = doc.find("expires_in");
    if (found != doc.end() && found->is_number_integer())
        return found->get<long long>();
    const std::string text = JsonString(doc, "expires_in");
    // Fewer than 10 digits keeps the number at 999999999 or below, well within range for stoll.
    // The text 3599 gives 3599, while 1h or an empty text gives 3600.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 10
               ? std::stoll(text)
               : 3600;
}
} // namespace

TokenAnswer ReadTokenAnswer(const std::string& body, long lHttpStatus)
{
    nlohmann::json doc;
    wxString wsError;
    // The body is parsed before the status is judged, because OAuth2 errors arrive as JSON with a
    // status such as 400. The status merely picks the message when there is no JSON object.
    if (!ParseJsonText(body, doc, wsError) || !doc.is_object())
        return Failure(lHttpStatus != 200
                           ? wxString::Format(_("The token endpoint answered HTTP %ld, not with a token."), lHttpStatus)
                           : wxString(_("The token endpoint's answer is not the JSON object a token comes in.")));
    const std::string error = JsonString(doc, "error");
    if (!error.empty())
    {
        TokenAnswer answer;
        answer.kind = TokenAnswer::Kind::Refused;
        // invalid_grant is the standard code for a grant that is expired, revoked or otherwise not
        // valid. AccessTokens::Get forgets the stored refresh token on this flag, so other errors
        // must not set it.
        answer.bSignInAgain = error == "invalid_grant";
        const std::string description = JsonString(doc, "error_description");
        answer.wsWhy = wxString::Format(_("The provider refused the token request: %s%s."), wxString::FromUTF8(error),
                                        description.empty() ? wxString()
                                                            : " (" + wxString::FromUTF8(description) + ")");
        if (answer.bSignInAgain)
            answer.wsWhy += _(" Sign in again with the browser.");
        return answer;
    }
    if (lHttpStatus != 200)
        return Failure(wxString::Format(_("The token endpoint answered HTTP %ld, not with a token."), lHttpStatus));
    TokenAnswer answer;
    answer.tokens.access = JsonString(doc, "access_token");
    // May be empty: a provider need not send a new refresh token with each renewal, and the
    // callers decide what that means.
    answer.tokens.refresh = JsonString(doc, "refresh_token");
    const std::string type = JsonString(doc, "token_type");
    if (answer.tokens.access.empty())
        return Failure(_("The token endpoint's answer has no access token."));
    // A missing type is let through, and case is ignored because providers write both Bearer and
    // bearer.
    if (!type.empty() && strcasecmp(type.c_str(), "bearer") != 0)
        return Failure(wxString::Format(_("The token endpoint gave a token of type \"%s\"; mail servers take "
                                          "bearer tokens only."),
                                        wxString::FromUTF8(type)));
    const long long llSeconds = ExpiresIn(doc);
    // A negative lifetime counts as zero, so such a token is already due for renewal at the next
    // Get.
    answer.tokens.expires = std::chrono::system_clock::now() + std::chrono::seconds(llSeconds > 0 ? llSeconds : 0);
    answer.kind = TokenAnswer::Kind::Tokens;
    return answer;
}

TokenAnswer RequestTokens(const OAuthClient& client, std::vector<std::pair<std::string, std::string>> fields,
                          const TokenWaits& waits, const StopSignal* stop)
{
    fields.emplace_back("client_id", client.clientId);
    // Public clients have no secret, and the field is left out for them rather than sent empty.
    if (!client.clientSecret.empty())
        fields.emplace_back("client_secret", client.clientSecret);
    std::string form = FormEncoded(fields);
    HttpFetchLimits limits;
    limits.lConnectTimeoutSec = waits.lConnectSec;
    limits.lTotalTimeoutSec = waits.lTotalSec;
    limits.llMaxBytes = kMaxTokenAnswerBytes;
    limits.accept = "application/json";
    limits.pStop = stop;
    std::string body;
    // The answer arrives in pieces of any size, so each is appended and parsing waits for the end
    // of the transfer.
    const HttpFetchResult fetched = HttpPostForm(client.tokenUrl, form, limits, [&body](const char* p, size_t n) {
        body.append(p, n);
        return true;
    });
    OPENSSL_cleanse(form.data(), form.size());
    TokenAnswer answer;
    // Success is tested first, so an answer that arrived complete is kept even if the stop was
    // raised just afterwards. The stop comes before the other curl codes because an aborted
    // transfer also ends with one and would be reported as a network error.
    if (fetched.iCurlCode == CURLE_OK)
        answer = ReadTokenAnswer(body, fetched.lHttpStatus);
    else if (stop && stop->Raised())
        answer.kind = TokenAnswer::Kind::Stopped;
    else if (fetched.iCurlCode == CURLE_WRITE_ERROR || fetched.iCurlCode == CURLE_FILESIZE_EXCEEDED)
        answer = Failure(wxString::Format(_("The token endpoint's answer is larger than %lld KB; it is not a token."),
                                          kMaxTokenAnswerBytes / 1024));
    else if (fetched.iCurlCode == CURLE_OPERATION_TIMEDOUT)
        answer = Failure(wxString::Format(_("The token endpoint did not answer within %ld seconds."), waits.lTotalSec));
    else
        answer = Failure(wxString::Format(_("The token endpoint could not be reached: %s."), fetched.wsError));
    // Has to stay after ReadTokenAnswer, which reads the tokens out of this buffer.
    OPENSSL_cleanse(body.data(), body.size());
    return answer;
}
