// The login of a submission session: which mechanism to use and the
// base64 texts it sends.
#pragma once

#include "core/send/EhloCapabilities.h"

#include <string>

enum class AuthMethod
{
    None,  // the server offers neither mechanism we speak
    Plain,
    Login
};

// PLAIN when offered (one round trip), else LOGIN.
AuthMethod ChooseAuthMethod(const EhloCapabilities& caps);

std::string Base64(const std::string& sBytes);

// The PLAIN response: base64 of NUL, the user name, NUL, the password.
std::string PlainAuthResponse(const std::string& sUser, const std::string& sPassword);
