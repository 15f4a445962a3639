#include "core/send/SessionOutcomeText.h"

#include "core/send/ProviderAdvice.h"
#include "core/send/SocketErrors.h"

#include <wx/intl.h>

wxString Capitalized(const wxString& ws)
{
    return ws.empty() ? ws : ws.Left(1).Upper() + ws.Mid(1);
}

namespace
{
wxString FirstLine(const wxString& ws)
{
    return ws.BeforeFirst('\n').Trim();
}
} // namespace

wxString UnconfirmedText()
{
    return _("the server received the whole report but did not confirm it; it may have been delivered");
}

wxString FailureMessage(const SessionResult& result)
{
    if (result.outcome == SessionOutcome::Refused)
    {
        wxString wsAdvice = RefusalAdvice(result.wsReply);
        // A refused password is forgotten (the keyring's copy too, for this run).
        if (result.wsStep == "AUTH PLAIN" || result.wsStep == "AUTH LOGIN")
            wsAdvice = wsAdvice.empty() ? _("The user name or password was not accepted; the password will be asked "
                                            "again at the next Send.")
                                        : wsAdvice + "\n" + _("The password will be asked again at the next Send.");
        return wxString::Format(_("The mail server refused %s:\n%s\n\n%sThe report was not sent."), result.wsStep,
                                result.wsReply, wsAdvice.empty() ? wxString() : wsAdvice + "\n\n");
    }
    return wxString::Format(_("%s.\nStep: %s\n\nThe report was not sent."), Capitalized(result.wsReason),
                            result.wsStep);
}

wxString FailureStatus(const SessionResult& result)
{
    switch (result.outcome)
    {
    case SessionOutcome::Refused:
        return wxString::Format(_("Not sent: the server refused %s (%s)"), result.wsStep, FirstLine(result.wsReply));
    case SessionOutcome::Broken:
    case SessionOutcome::Failed:
        return wxString::Format(_("Not sent: %s"), FirstLine(result.wsReason));
    case SessionOutcome::Stopped:
        return _("Sending stopped; the report was not sent");
    case SessionOutcome::Unconfirmed:
        return wxString::Format(_("Not confirmed: %s"), UnconfirmedText());
    case SessionOutcome::SocketError:
        return wxString::Format(_("Not sent: %s"), FirstLine(SocketErrorText(result.iSocketError)));
    case SessionOutcome::NoRecipient:
        return _("Not sent: no recipient");
    case SessionOutcome::EmptySubject:
        return _("Not sent: no subject");
    case SessionOutcome::Delivered:
        break;
    }
    return wxString();
}

bool FailsEveryReport(const SessionResult& result)
{
    return result.outcome == SessionOutcome::SocketError ||
           ((result.outcome == SessionOutcome::Refused || result.outcome == SessionOutcome::Failed) &&
            result.wsStep.StartsWith("AUTH"));
}
