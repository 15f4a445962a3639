// The login of a submission session: which mechanism to use and the
// base64 texts it sends.
#pragma once

#include "core/send/EhloCapabilities.h"

#include <string>

enum class AuthMethod
{
    None,  // the server offers no mechanism we speak for this login
    Plain,
    Login,
    OAuthBearer,  // a bearer token, RFC 7628
    XOAuth2       // a bearer token, as the large providers first took it
};

// PLAIN when offered (one round trip), else LOGIN.
AuthMethod ChooseAuthMethod(const EhloCapabilities& caps);

// For a signed-in sender: OAUTHBEARER when offered, else XOAUTH2.
AuthMethod ChooseTokenAuthMethod(const EhloCapabilities& caps);

std::string Base64(const std::string& sBytes);
// False for text that is not whole base64.
bool Base64Decode(const std::string& sText, std::string& sBytes);

// The PLAIN response: base64 of NUL, the user name, NUL, the password.
std::string PlainAuthResponse(const std::string& sUser, const std::string& sPassword);

// The initial responses that carry an access token (base64).
std::string XOAuth2Response(const std::string& sUser, const std::string& sToken);
std::string OAuthBearerResponse(const std::string& sUser, const std::string& sHost, unsigned short iPort,
                                const std::string& sToken);

// The server's 334 challenge after a refused token (base64 of a JSON
// object with "status" and perhaps "scope") as a sentence for the user.
std::string TokenRefusalText(const std::string& sChallenge);
