/*
 * Feeds bytes to an OpenSSL SHA-256 context, rewriting line ends on the way, and gives out the
 * digest raw or as hex; the free functions at the end pass a whole message through one hasher as a
 * single piece.
 */
#include "core/intake/MessageHash.h"

MessageHasher::MessageHasher() : m_ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{
    EVP_DigestInit_ex(m_ctx.get(), EVP_sha256(), nullptr);
}

void MessageHasher::Add(std::string_view bytes)
{
    static const char kLf = '\n';
    size_t iStart = 0;
    if (m_bAfterCr && !bytes.empty() && bytes.front() == '\n')
        iStart = 1; // the LF of a CR LF split between two pieces
    // An empty piece leaves the flag alone, so "\r", "" and "\n" in turn still make one line end.
    if (!bytes.empty())
        m_bAfterCr = false;
    // For "a\r\nb" the CR at 1 sends "a" and an LF, the LF at 2 is stepped over, and iStart
    // becomes 3, so "b" goes in after the loop.
    for (size_t i = iStart; i < bytes.size(); ++i)
    {
        if (bytes[i] != '\r')
            continue;
        EVP_DigestUpdate(m_ctx.get(), bytes.data() + iStart, i - iStart);
        EVP_DigestUpdate(m_ctx.get(), &kLf, 1);
        if (i + 1 == bytes.size())
            m_bAfterCr = true;
        else if (bytes[i + 1] == '\n')
            ++i;
        iStart = i + 1;
    }
    if (iStart < bytes.size())
        EVP_DigestUpdate(m_ctx.get(), bytes.data() + iStart, bytes.size() - iStart);
}

MessageDigest MessageHasher::FinishDigest()
{
    MessageDigest digest{};
    EVP_DigestFinal_ex(m_ctx.get(), digest.data(), nullptr);
    return digest;
}

std::string MessageHasher::HexOf(const MessageDigest& digest)
{
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (unsigned char byte : digest)
    {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

std::string MessageHash(std::string_view message)
{
    MessageHasher hasher;
    hasher.Add(message);
    return hasher.Finish();
}

MessageDigest MessageDigestOf(std::string_view message)
{
    MessageHasher hasher;
    hasher.Add(message);
    return hasher.FinishDigest();
}
