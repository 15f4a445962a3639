// What a lookup of an address reports while it runs, whichever protocol
// asks: the WHOIS client with its referrals, an RDAP client, the cache.
//
// How a lookup kind plugs in: it is a function or class that runs on the
// calling thread from start to end, given the checked address and a
// StopSignal, and reports only through these hooks (never a window, never a
// box of its own). Before each server's answer it writes a line naming the
// server (Text), then the answer as readable text (Text); once an answer is
// complete it reports what it found in it (Answer: the network range and the
// abuse contacts); it ends with exactly one Finished. It returns soon after
// the StopSignal is given and reports nothing more then. LookupThread runs
// any such function off the GUI thread and delivers the hooks there, so the
// WhoIs dialog shows every kind the same way.
#pragma once

#include "core/whois/NetworkRange.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// The kind of box a report asks for; the caption says which.
enum class LookupBox
{
    Warning,  // "Warning"
    Notice,   // "Notice"
    Error     // "Error"
};

enum class LookupEnd
{
    Answered,  // the servers answered (or closed): the text is complete
    Refused,   // nothing was asked: the message says why (shown in a box)
    TimedOut,  // a bound was reached: the message names it
    Stopped    // the stop signal was given
};

// What one server's answer says, reported when the answer is complete.
struct LookupAnswer
{
    wxString wsServer;
    NetworkRange range;           // not valid when the answer names none
    wxArrayString abuseContacts;  // best first
    bool bNoAbuseContact = false; // the registry says it has none
};

class LookupHooks
{
public:
    virtual ~LookupHooks() = default;
    // The server is known: whatever the pane held before the lookup goes.
    virtual void Begin() = 0;
    // Text for the results pane, appended as it comes (line ends included).
    virtual void Text(const wxString& wsText) = 0;
    // Progress for the status bar.
    virtual void Status(const wxString& wsText) = 0;
    // A message the user must see in a box; the lookup goes on.
    virtual void Box(LookupBox kind, const wxString& wsText) = 0;
    // One server's complete answer.
    virtual void Answer(const LookupAnswer& answer) = 0;
    // The end; wsMessage for Refused and TimedOut.
    virtual void Finished(LookupEnd end, const wxString& wsMessage) = 0;
};

// A lookup whose text is not shown, where only its contacts and end count:
// its boxes go to the function given.
class BoxOnlyLookupHooks : public LookupHooks
{
public:
    explicit BoxOnlyLookupHooks(std::function<void(const wxString&)> box) : m_box(std::move(box)) {}
    void Begin() override {}
    void Text(const wxString&) override {}
    void Status(const wxString&) override {}
    void Box(LookupBox, const wxString& wsText) override { m_box(wsText); }
    void Answer(const LookupAnswer&) override {}
    void Finished(LookupEnd, const wxString&) override {}

private:
    std::function<void(const wxString&)> m_box;
};
