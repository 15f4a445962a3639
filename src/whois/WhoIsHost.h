// What the WhoIs dialog needs from the window that opens it, and where it
// hands its results back. The main window implements it; the dialog knows
// nothing else of it.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class LookupCache;
class wxWindow;

// The control the user should press next, as the dialog sees it.
enum class WhoIsNextStep
{
    LookItUp,  // a server was chosen or changed
    PutToMain  // an answer is there to pick from
};

class WhoIsHost
{
public:
    virtual ~WhoIsHost() = default;
    // The lookup's progress for the status bar (empty clears it).
    virtual void ShowLookupStatus(const wxString& wsText) = 0;
    virtual void ShowNextStep(WhoIsNextStep step) = 0;
    // A lookup of the address ended with answers: the network they name and
    // their abuse contacts, best first, kept for the report's history.
    virtual void LookupFound(const wxString& wsAddress, const wxString& wsNetwork, const wxArrayString& contacts) = 0;
    // The abuse address the user picked, handed back once per press of "Put to Main".
    virtual void PutAbuseAddress(const wxString& wsAddress) = 0;
    // The registry file is missing or unreadable: offers to download it now;
    // true when a registry was downloaded and installed.
    virtual bool OfferRegistryDownload() = 0;
    // The answers kept per network, shared by every WhoIs dialog.
    virtual LookupCache& KeptAnswers() = 0;
    // The strings that mark an abuse line in an answer.
    virtual wxArrayString AbuseStrings() const = 0;
    // The dialog is going away (modeless ones are tracked by the host).
    virtual void WhoIsDialogDestroyed(wxWindow* dialog) = 0;
};
