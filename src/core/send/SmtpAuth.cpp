#include "core/send/SmtpAuth.h"

#include "core/whois/JsonText.h"

#include <wx/intl.h>

#include <nlohmann/json.hpp>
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

AuthMethod ChooseTokenAuthMethod(const EhloCapabilities& caps)
{
    if (caps.Offers("OAUTHBEARER"))
        return AuthMethod::OAuthBearer;
    if (caps.Offers("XOAUTH2"))
        return AuthMethod::XOAuth2;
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

namespace
{
// Encodes the message and wipes its plain text.
std::string SealedBase64(std::string& sMessage)
{
    const std::string sEncoded = Base64(sMessage);
    OPENSSL_cleanse(sMessage.data(), sMessage.size());
    return sEncoded;
}
} // namespace

bool Base64Decode(const std::string& sText, std::string& sBytes)
{
    if (sText.size() % 4 != 0)
        return false;
    sBytes.assign(3 * (sText.size() / 4), '\0');
    const int iLen = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(sBytes.data()),
                                     reinterpret_cast<const unsigned char*>(sText.data()),
                                     static_cast<int>(sText.size()));
    if (iLen < 0)
        return false;
    // The block decoder counts the padding's bytes too.
    size_t nPad = 0;
    for (size_t i = sText.size(); i > 0 && sText[i - 1] == '=' && nPad < 2; --i)
        ++nPad;
    sBytes.resize(static_cast<size_t>(iLen) - nPad);
    return true;
}

std::string XOAuth2Response(const std::string& sUser, const std::string& sToken)
{
    std::string sMessage = "user=" + sUser + "\x01" "auth=Bearer " + sToken + "\x01\x01";
    return SealedBase64(sMessage);
}

std::string OAuthBearerResponse(const std::string& sUser, const std::string& sHost, unsigned short iPort,
                                const std::string& sToken)
{
    // The GS2 header's authzid escapes ',' and '=' (RFC 5801).
    std::string sName;
    for (const char c : sUser)
        sName += c == ',' ? "=2C" : c == '=' ? "=3D" : std::string(1, c);
    std::string sMessage = "n,a=" + sName + ",\x01host=" + sHost + "\x01port=" + std::to_string(iPort) +
                           "\x01" "auth=Bearer " + sToken + "\x01\x01";
    return SealedBase64(sMessage);
}

std::string TokenRefusalText(const std::string& sChallenge)
{
    nlohmann::json doc;
    wxString wsError;
    std::string sJson;
    if (!Base64Decode(sChallenge, sJson) || !ParseJsonText(sJson, doc, wsError) || !doc.is_object())
        return std::string(_("The server refused the access token and said nothing more.").utf8_str());
    std::string sStatus = JsonString(doc, "status");
    if (sStatus.empty() && doc.contains("status") && doc["status"].is_number_integer())
        sStatus = std::to_string(doc["status"].get<long long>());
    const std::string sScope = JsonString(doc, "scope");
    wxString wsText;
    if (sStatus == "401" || sStatus == "invalid_token")
        wsText = _("The server did not accept the access token (expired or revoked)");
    else if (sStatus == "400" || sStatus == "invalid_request")
        wsText = _("The server could not read the login");
    else if (sStatus == "403" || sStatus == "insufficient_scope")
        wsText = _("The access token does not allow sending mail");
    else
        wsText = wxString::Format(_("The server refused the access token (status %s)"), wxString::FromUTF8(sStatus));
    if (!sScope.empty())
        wsText += wxString::Format(_("; it wants the scope \"%s\""), wxString::FromUTF8(sScope));
    return std::string((wsText + ".").utf8_str());
}
