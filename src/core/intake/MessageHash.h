// The identity of a message: SHA-256 over its bytes with every line end
// (CR LF, lone CR, LF) written as LF, so the same message saved by two mail
// programs hashes the same.
#pragma once

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

using MessageDigest = std::array<unsigned char, 32>;

class MessageHasher
{
public:
    MessageHasher();
    // Bytes in pieces of any size; a CR at the end of one piece and an LF at
    // the start of the next are one line end.
    void Add(std::string_view bytes);
    // The hash; the hasher is spent afterwards.
    MessageDigest FinishDigest();
    // The same as 64 lower-case hex digits.
    std::string Finish() { return HexOf(FinishDigest()); }
    static std::string HexOf(const MessageDigest& digest);

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> m_ctx;
    bool m_bAfterCr = false;
};

std::string MessageHash(std::string_view message);
MessageDigest MessageDigestOf(std::string_view message);
