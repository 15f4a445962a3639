/*
 * Receives the browser's redirect on a loopback port and turns it into a RedirectResult. Listen
 * must succeed before RedirectUri or Wait is used, since it opens the socket and learns the port.
 * Wait polls the listener and the stop signal together, takes one connection at a time, reads its
 * head and passes the target through RedirectTargetOf and ReadRedirectTarget. Requests that are
 * not a GET of the redirect path get a 404 and the loop goes on; the first one that is settles the
 * result, and the socket is closed.
 */
#include "core/oauth/LoopbackRedirect.h"

#include "core/net/StopSignal.h"

#include <wx/intl.h>
#include <wx/uri.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>

namespace
{
const char* const kPath = "/signed-in";
// A request head is a line and a few headers; anything longer is not a browser's redirect.
const size_t kMaxHead = 16 * 1024;
// One connection gets this long to send its request, so a silent local
// program cannot hold the listener.
const int kRequestMs = 5000;

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped at zero because poll takes a negative timeout as no limit at all; zero makes it
    // check once and return.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for fd to be readable; 1 ready, 0 timed out, -1 stopped or failed.
int WaitReadable(int fd, int iMs, const StopSignal* stop)
{
    // poll skips an entry whose descriptor is -1, so the same array serves callers without a stop
    // signal.
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop ? stop->Fd() : -1, POLLIN, 0}};
    const int n = poll(fds, 2, iMs);
    // The stop is tested first, so it wins even when fd became readable at the same moment.
    if (stop && stop->Raised())
        return -1;
    // A positive n without POLLIN on fd means an error or hang-up there and counts as failed;
    // otherwise n is already the 0 or -1 to return.
    return n > 0 ? ((fds[0].revents & POLLIN) ? 1 : -1) : n;
}

// The request's head (up to the empty line), or empty text.
std::string ReadHead(int fd, const StopSignal* stop)
{
    std::string head;
    // One deadline covers the whole head, so a client that sends a byte at a time gains no extra
    // time.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kRequestMs);
    char buffer[2048];
    // The size is checked before each read of up to 2048 bytes, so the head can end up to 2047
    // bytes above kMaxHead.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHead)
    {
        if (WaitReadable(fd, MsLeft(deadline), stop) != 1)
            return std::string();
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return std::string();
        head.append(buffer, static_cast<size_t>(n));
    }
    return head;
}

// The provider's own words go on the page: nothing in them is markup.
std::string HtmlText(const wxString& wsText)
{
    std::string html;
    // Works byte by byte on UTF-8, where the bytes of a multibyte character never equal these
    // ASCII marks. For example, a<b becomes a&lt;b.
    for (const char c : std::string(wsText.utf8_str()))
        switch (c)
        {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += c;
        }
    return html;
}

void Answer(int fd, const char* szStatus, const wxString& wsText)
{
    const std::string body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Norvex</title></head><body><p>" +
                             HtmlText(wsText) + "</p></body></html>";
    // Content-Length counts the bytes of the UTF-8 body, so it has to be taken after escaping.
    const std::string response = std::string("HTTP/1.1 ") + szStatus +
                                 "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                                 "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    // The browser's socket is local and takes a page this small at once.
    (void)send(fd, response.data(), response.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::map<std::string, std::string> QueryOf(const std::string& target)
{
    std::map<std::string, std::string> fields;
    const size_t q = target.find('?');
    if (q == std::string::npos)
        return fields;
    std::string query = target.substr(q + 1);
    size_t start = 0;
    // For code=a&state=b the pairs start at 0 and 7; the last end is the size, 14, so start
    // becomes 15 and the loop ends. A name without an equals sign gets an empty value, and a
    // repeated name keeps its last one.
    while (start <= query.size())
    {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t eq = pair.find('=');
        std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        // Plus signs become spaces before the percent escapes are decoded; the other way round, a
        // real plus sent as %2B would turn into a space.
        for (char& c : value)
            c = c == '+' ? ' ' : c;
        fields[pair.substr(0, eq)] = std::string(wxURI::Unescape(wxString::FromUTF8(value)).utf8_str());
        start = end + 1;
    }
    return fields;
}

std::string Field(const std::map<std::string, std::string>& fields, const char* szName)
{
    const auto found = fields.find(szName);
    return found == fields.end() ? std::string() : found->second;
}

// The redirect's outcome from its query; the page tells the user the same.
RedirectResult Judge(const std::map<std::string, std::string>& fields, const std::string& expectedState)
{
    RedirectResult result;
    result.kind = RedirectResult::Kind::Bad;
    // Checked before any other field is believed, so neither a code nor an error text is taken
    // from a redirect that does not belong to this sign-in. A missing state reads as empty text
    // and fails too.
    if (Field(fields, "state") != expectedState)
    {
        result.wsWhy = _("The sign-in came back with a state this program did not send (another program may have "
                         "answered in its place); nothing was kept. Sign in again.");
        return result;
    }
    const std::string error = Field(fields, "error");
    if (!error.empty())
    {
        result.kind = RedirectResult::Kind::Refused;
        const std::string description = Field(fields, "error_description");
        result.wsWhy = wxString::Format(_("The provider did not grant the sign-in: %s%s."), wxString::FromUTF8(error),
                                        description.empty() ? wxString()
                                                            : " (" + wxString::FromUTF8(description) + ")");
        return result;
    }
    result.code = Field(fields, "code");
    if (result.code.empty())
    {
        result.wsWhy = _("The sign-in came back without an authorization code; nothing was kept. Sign in again.");
        return result;
    }
    result.kind = RedirectResult::Kind::Code;
    return result;
}
} // namespace

RedirectResult ReadRedirectTarget(const std::string& target, const std::string& expectedState)
{
    return Judge(QueryOf(target), expectedState);
}

std::string RedirectTargetOf(const std::string& head)
{
    const std::string line = head.substr(0, head.find("\r\n"));
    if (line.compare(0, 4, "GET ") != 0)
        return std::string();
    const size_t targetEnd = line.find(' ', 4);
    if (targetEnd == std::string::npos)
        return std::string();
    const std::string target = line.substr(4, targetEnd - 4);
    // The path must match in full: /signed-in?code=a is returned whole, query included, while
    // /signed-in/x gives empty text.
    return target.substr(0, target.find('?')) == kPath ? target : std::string();
}

LoopbackRedirect::~LoopbackRedirect()
{
    Close();
}

void LoopbackRedirect::Close()
{
    if (m_iFd >= 0)
        close(m_iFd);
    // The -1 marks the listener as closed, which lets Listen, Wait and the destructor all call
    // Close without closing a descriptor twice.
    m_iFd = -1;
}

bool LoopbackRedirect::Listen(wxString& wsWhy)
{
    Close();
    // Close-on-exec keeps the listener out of programs started meanwhile, such as the browser.
    m_iFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still zero at bind, which makes the system choose a free one;
    // getsockname then writes the chosen port back into address.
    if (m_iFd < 0 || bind(m_iFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_iFd, 8) != 0 || getsockname(m_iFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        // The message is built before Close, which could change errno.
        wsWhy = wxString::Format(_("No local port could be opened for the browser to come back to: %s"),
                                 wxString::FromUTF8(std::strerror(errno)));
        Close();
        return false;
    }
    m_port = ntohs(address.sin_port);
    return true;
}

std::string LoopbackRedirect::RedirectUri() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + kPath;
}

RedirectResult LoopbackRedirect::Wait(const std::string& expectedState, int iTimeoutMs, const StopSignal* stop)
{
    RedirectResult result;
    // Set once outside the loop, so stray requests do not lengthen the wait.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(iTimeoutMs);
    while (m_iFd >= 0)
    {
        const int ready = WaitReadable(m_iFd, MsLeft(deadline), stop);
        if (ready <= 0)
        {
            result.kind = stop && stop->Raised() ? RedirectResult::Kind::Stopped
                          : ready == 0          ? RedirectResult::Kind::TimedOut
                                                : RedirectResult::Kind::Failed;
            if (result.kind == RedirectResult::Kind::Failed)
                result.wsWhy = _("The local port the browser comes back to failed.");
            break;
        }
        const int client = accept4(m_iFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // A stop during the read gives an empty head and so the 404 branch; the next WaitReadable
        // then sees the signal and ends the wait as Stopped.
        const std::string target = RedirectTargetOf(ReadHead(client, stop));
        if (target.empty())
        {
            Answer(client, "404 Not Found", _("Nothing here."));
            close(client);
            continue;
        }
        result = ReadRedirectTarget(target, expectedState);
        Answer(client, "200 OK",
               result.kind == RedirectResult::Kind::Code
                   ? wxString(_("Signed in. You may close this page and go back to Norvex."))
                   : result.wsWhy);
        close(client);
        break;
    }
    // Another Wait needs a new Listen first; without one the loop is skipped and the result stays
    // Failed with no message.
    Close();
    return result;
}
