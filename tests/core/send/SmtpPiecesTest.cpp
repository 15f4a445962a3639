// The pieces of a submission session that need no server: what EHLO
// offers, the login's texts and the 7-bit forms of 8-bit text.
#include "core/send/EhloCapabilities.h"
#include "core/send/MimeText.h"
#include "core/send/SmtpAuth.h"
#include "core/send/SmtpSecurity.h"

#include <gtest/gtest.h>

namespace
{

TEST(EhloCapabilities, ReadsTheOfferedExtensions)
{
    const EhloCapabilities caps = ParseEhloReply("250-mail.example.org greets you\r\n"
                                                 "250-SIZE 35882577\r\n"
                                                 "250-8bitmime\r\n"
                                                 "250-STARTTLS\r\n"
                                                 "250-AUTH=LOGIN\r\n"
                                                 "250-AUTH cram-md5 PLAIN login\r\n"
                                                 "250 SMTPUTF8\r\n");
    EXPECT_TRUE(caps.bStartTls);
    EXPECT_TRUE(caps.b8BitMime);
    EXPECT_TRUE(caps.bAuth);
    EXPECT_EQ(caps.authMethods, (std::vector<std::string>{"LOGIN", "CRAM-MD5", "PLAIN", "LOGIN"}));
    EXPECT_EQ(ChooseAuthMethod(caps), AuthMethod::Plain);

    // The greeting line names no extension, whatever it says; junk lines are passed over.
    const EhloCapabilities none = ParseEhloReply("250 STARTTLS 8BITMIME\r\n\r\n250\r\nSTARTTLS\r\n250-\r\n");
    EXPECT_FALSE(none.bStartTls);
    EXPECT_FALSE(none.b8BitMime);
    EXPECT_FALSE(none.bAuth);

    EXPECT_EQ(ChooseAuthMethod(ParseEhloReply("250-x\r\n250 AUTH LOGIN XOAUTH2\n")), AuthMethod::Login);
    EXPECT_EQ(ChooseAuthMethod(ParseEhloReply("250-x\r\n250 AUTH SCRAM-SHA-256\r\n")), AuthMethod::None);
}

TEST(SmtpAuth, PlainResponseAndBase64)
{
    EXPECT_EQ(PlainAuthResponse("u", "p"), "AHUAcA==");
    EXPECT_EQ(PlainAuthResponse("desk@reporter.example", "s3cret"), "AGRlc2tAcmVwb3J0ZXIuZXhhbXBsZQBzM2NyZXQ=");
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("ab"), "YWI=");
}

TEST(SmtpAuth, TokenResponsesAndRefusals)
{
    std::string sDecoded;
    ASSERT_TRUE(Base64Decode(XOAuth2Response("desk@reporter.example", "tok"), sDecoded));
    EXPECT_EQ(sDecoded, "user=desk@reporter.example\x01" "auth=Bearer tok\x01\x01");
    ASSERT_TRUE(Base64Decode(OAuthBearerResponse("a,b=c@x.example", "smtp.x.example", 587, "tok"), sDecoded));
    EXPECT_EQ(sDecoded, "n,a=a=2Cb=3Dc@x.example,\x01host=smtp.x.example\x01port=587\x01" "auth=Bearer tok\x01\x01");
    EXPECT_FALSE(Base64Decode("abc", sDecoded));

    EXPECT_EQ(ChooseTokenAuthMethod(ParseEhloReply("250-x\r\n250 AUTH PLAIN XOAUTH2 OAUTHBEARER\r\n")),
              AuthMethod::OAuthBearer);
    EXPECT_EQ(ChooseTokenAuthMethod(ParseEhloReply("250-x\r\n250 AUTH LOGIN XOAUTH2\r\n")), AuthMethod::XOAuth2);
    EXPECT_EQ(ChooseTokenAuthMethod(ParseEhloReply("250-x\r\n250 AUTH PLAIN LOGIN\r\n")), AuthMethod::None);

    // The JSON a refusing server sends as its challenge, as the user reads it.
    const std::pair<std::string, std::string> refusals[] = {
        {Base64(R"({"status":"401","schemes":"bearer","scope":"mail"})"),
         "The server did not accept the access token (expired or revoked); it wants the scope \"mail\"."},
        {Base64(R"({"status":"invalid_token"})"), "The server did not accept the access token (expired or revoked)."},
        {Base64(R"({"status":403})"), "The access token does not allow sending mail."},
        {Base64(R"({"status":"teapot"})"), "The server refused the access token (status teapot)."},
        {Base64("not json"), "The server refused the access token and said nothing more."},
        {"***", "The server refused the access token and said nothing more."},
    };
    for (const auto& [challenge, text] : refusals)
        EXPECT_EQ(TokenRefusalText(challenge), text) << challenge;
}

TEST(MimeText, QuotedPrintableLines)
{
    struct Case
    {
        std::string line;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"", {""}},
        {"plain text", {"plain text"}},
        {"Gr\xc3\xbc\xc3\x9f""e = 1", {"Gr=C3=BC=C3=9Fe =3D 1"}},
        {"blank at the end \t", {"blank at the end =09"}},
        {"tab\tinside", {"tab\tinside"}},
        {std::string(76, 'a'), {std::string(76, 'a')}},
        {std::string(77, 'a'), {std::string(75, 'a') + "=", "aa"}},
        // An encoded byte is never split by a soft break.
        {std::string(74, 'a') + "\xc3\xa9", {std::string(74, 'a') + "=", "=C3=A9"}},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> lines = QuotedPrintableLines(c.line);
        EXPECT_EQ(lines, c.expected) << c.line;
        for (const std::string& line : lines)
        {
            EXPECT_LE(line.size(), 76u);
            EXPECT_TRUE(IsAscii(line));
        }
    }
}

// A display name never changes how many mailboxes the From line holds.
TEST(MimeText, DisplayName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Spam Desk", "Spam Desk"},
        {"Doe, Jane", "\"Doe, Jane\""},
        {"jane@example.org", "\"jane@example.org\""},
        {"J. \"JD\" Doe\\", "\"J. \\\"JD\\\" Doe\\\\\""},
        {"Gr\xc3\xbc\xc3\x9f""e, Desk", "=?UTF-8?B?R3LDvMOfZSwgRGVzaw==?="},
        {"", ""},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(DisplayName(name), shown) << name;
}

TEST(MimeText, EncodedHeaderValue)
{
    EXPECT_EQ(EncodedHeaderValue("Spam from your network"), "Spam from your network");
    EXPECT_EQ(EncodedHeaderValue("Gr\xc3\xbc\xc3\x9f""e"), "=?UTF-8?B?R3LDvMOfZQ==?=");
    // Long values make several words, each within 75 characters and whole characters.
    std::string sLong;
    for (int i = 0; i < 40; ++i)
        sLong += "\xc3\xa9";
    const std::string encoded = EncodedHeaderValue(sLong);
    size_t start = 0;
    int iWords = 0;
    while (start < encoded.size())
    {
        size_t end = encoded.find(' ', start);
        if (end == std::string::npos)
            end = encoded.size();
        const std::string word = encoded.substr(start, end - start);
        EXPECT_LE(word.size(), 75u);
        EXPECT_EQ(word.compare(0, 10, "=?UTF-8?B?"), 0) << word;
        ++iWords;
        start = end + 1;
    }
    EXPECT_EQ(iWords, 2);
    EXPECT_EQ(encoded, "=?UTF-8?B?" + Base64(sLong.substr(0, 44)) + "?= =?UTF-8?B?" + Base64(sLong.substr(44)) + "?=");
}

TEST(SmtpSecurity, StoredTextsAndPorts)
{
    EXPECT_EQ(SecurityFromText(""), SmtpSecurity::None);
    EXPECT_EQ(SecurityFromText("starttls"), SmtpSecurity::None);
    for (SmtpSecurity s : {SmtpSecurity::None, SmtpSecurity::StartTls, SmtpSecurity::Tls})
        EXPECT_EQ(SecurityFromText(SecurityText(s)), s);
    EXPECT_EQ(DefaultPortOf(SmtpSecurity::None), 25);
    EXPECT_EQ(DefaultPortOf(SmtpSecurity::StartTls), 587);
    EXPECT_EQ(DefaultPortOf(SmtpSecurity::Tls), 465);
}

} // namespace
