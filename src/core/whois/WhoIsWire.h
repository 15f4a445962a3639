// What goes over a WhoIs connection: the query line, the decoding of the
// answer's chunks and the check of a server's name.
#pragma once

#include <wx/string.h>

#include <string>

// Longest query text; with CR LF and a terminating zero it fills the
// 127-byte query buffer.
constexpr size_t kMaxWhoIsQueryBytes = 126;
// One read takes at most this many bytes.
constexpr size_t kWhoIsReadBytes = 4095;
// A chunk longer than this draws the "almost too long" warning.
constexpr size_t kWhoIsWarnChunkBytes = 4086;
// The results pane stops growing at this many characters of answer.
constexpr size_t kMaxWhoIsAnswerChars = 4 * 1024 * 1024;

// The query text as single-byte text: false when it is too long for the
// query buffer or holds a character that cannot go into a one-line query.
bool ToWhoIsQueryBytes(const wxString& wsAddress, std::string& bytes);

// The query line: the address followed by CR LF (the address is assumed to
// have passed ToWhoIsQueryBytes).
std::string MakeWhoIsQueryLine(const wxString& wsAddress);

// Decodes an answer chunk by chunk: a byte-order mark or valid UTF-8 gives
// Unicode, anything else one Latin-1 character per byte. A UTF-8 sequence cut
// at the end of a chunk waits for the rest in the next one.
class WhoIsChunkDecoder
{
public:
    // Decodes the chunk, zero bytes shown as the replacement character; false
    // when a chunk with more than a byte-order mark gave no text at all.
    bool Decode(const char* data, size_t length, wxString& text);
    // The text of a sequence left cut when the connection closed.
    wxString Flush();

private:
    std::string m_pending;
};

// A server name fit to be asked: a host name (letters, digits, "-" and ".")
// or an IP literal; anything else (blanks, line breaks) is refused.
bool IsWhoIsHostName(const wxString& wsHost);

constexpr unsigned short kWhoIsPort = 43;

// The query's port: kWhoIsPort; tests point queries at their own responder.
unsigned short WhoIsPort();
void SetWhoIsPortForTests(unsigned short uPort);
