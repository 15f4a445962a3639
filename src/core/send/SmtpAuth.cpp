#include "core/send/SmtpAuth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

AuthMethod ChooseAuthMethod(const EhloCapabilities& caps)
{
    if (caps.Offers("PLAIN"))
        return AuthMethod::Plain;
    if (caps.Offers("LOGIN"))
        return AuthMethod::Login;
    return AuthMethod::None;
}

std::string Base64(const std::string& sBytes)
{
    std::string sOut(4 * ((sBytes.size() + 2) / 3) + 1, '\0');
    const int iLen = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(sOut.data()),
                                     reinterpret_cast<const unsigned char*>(sBytes.data()),
                                     static_cast<int>(sBytes.size()));
    sOut.resize(static_cast<size_t>(iLen));
    return sOut;
}

std::string PlainAuthResponse(const std::string& sUser, const std::string& sPassword)
{
    std::string sMessage;
    sMessage += '\0';
    sMessage += sUser;
    sMessage += '\0';
    sMessage += sPassword;
    const std::string sEncoded = Base64(sMessage);
    // The plain text of the password does not outlive this call.
    OPENSSL_cleanse(sMessage.data(), sMessage.size());
    return sEncoded;
}
