// Where the browser comes back to after the user signed in: a listener on
// 127.0.0.1 and a port the system picks (RFC 8252), taking one redirect
// that carries our state, then closed.
#pragma once

#include <wx/string.h>

#include <string>

class StopSignal;

struct RedirectResult
{
    enum class Kind
    {
        Code,      // the authorization code arrived: code
        Refused,   // the provider said no (its error parameter): wsWhy
        Bad,       // a foreign state or no code: wsWhy
        TimedOut,
        Stopped,
        Failed     // the listener itself failed: wsWhy
    };
    Kind kind = Kind::Failed;
    std::string code;
    wxString wsWhy;
};

// The request target the browser came back with ("/signed-in?code=...&state=..."),
// judged against the state that was sent.
RedirectResult ReadRedirectTarget(const std::string& target, const std::string& expectedState);

// The request target of a browser's request head when it is a GET of the
// redirect path ("GET /signed-in?code=... HTTP/1.1"), else empty text.
std::string RedirectTargetOf(const std::string& head);

class LoopbackRedirect
{
public:
    LoopbackRedirect() = default;
    ~LoopbackRedirect();
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    // Starts listening; false with wsWhy when no port could be had.
    bool Listen(wxString& wsWhy);
    // "http://127.0.0.1:PORT/signed-in".
    std::string RedirectUri() const;

    // Waits up to iTimeoutMs for the browser's request to the redirect path,
    // answers it with a page the user can read and closes the listener.
    // Requests for other paths (a browser's icon, another local program)
    // get "404" and the wait goes on.
    RedirectResult Wait(const std::string& expectedState, int iTimeoutMs, const StopSignal* stop);

    void Close();

private:
    int m_iFd = -1;
    unsigned short m_port = 0;
};
