// What the large mail providers' refusals mean for the user, in one
// sentence with what to do next, and what a provider does with a From
// address that is not the login's own.
#pragma once

#include <wx/string.h>

// The advice for a server's reply, or empty text for a reply we know no more about.
wxString RefusalAdvice(const wxString& wsReply);

// Before sending: the warning for a From whose domain differs from the
// login's (a user name that is an address), or empty text when they agree
// or the login is no address.
wxString FromDomainWarning(const wxString& wsFromAddress, const wxString& wsLogin, const wxString& wsServer);
