// The random texts of one sign-in: the PKCE verifier and its S256
// challenge (RFC 7636), and the state that ties the redirect to the request.
#pragma once

#include <string>

// nBytes from the system's random source, base64url without padding;
// empty when the source fails.
std::string RandomUrlSafeText(size_t nBytes);

// BASE64URL(SHA-256(verifier)).
std::string S256Challenge(const std::string& verifier);

// Base64url without padding.
std::string Base64Url(const unsigned char* pBytes, size_t nBytes);
