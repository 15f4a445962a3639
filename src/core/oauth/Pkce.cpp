/*
 * Makes the random texts and the hash for a browser sign-in, all written in base64url so that they
 * fit into a URL unescaped.
 */
#include "core/oauth/Pkce.h"

#include "core/send/SmtpAuth.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <vector>

std::string Base64Url(const unsigned char* pBytes, size_t nBytes)
{
    std::string s = Base64(std::string(reinterpret_cast<const char*>(pBytes), nBytes));
    for (char& c : s)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    // Padding is dropped: a 32-byte digest is 44 characters in Base64 with one equals sign, and 43
    // here.
    while (!s.empty() && s.back() == '=')
        s.pop_back();
    return s;
}

std::string RandomUrlSafeText(size_t nBytes)
{
    std::vector<unsigned char> bytes(nBytes);
    // Callers must test for empty text, the one sign of failure.
    if (RAND_bytes(bytes.data(), static_cast<int>(nBytes)) != 1)
        return std::string();
    const std::string s = Base64Url(bytes.data(), nBytes);
    OPENSSL_cleanse(bytes.data(), nBytes);
    return s;
}

std::string S256Challenge(const std::string& verifier)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return Base64Url(digest, sizeof digest);
}
