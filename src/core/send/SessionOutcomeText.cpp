#include "core/send/SessionOutcomeText.h"

#include "core/send/ProviderAdvice.h"
#include "core/send/SocketErrors.h"

#include <wx/intl.h>

namespace
{
wxString Capitalized(const wxString& ws)
{
    return ws.empty() ? ws : ws.Left(1).Upper() + ws.Mid(1);
}

wxString FirstLine(const wxString& ws)
{
    return ws.BeforeFirst('\n').Trim();
}
} // namespace

wxString FailureMessage(const SessionResult& result)
{
    if (result.outcome == SessionOutcome::Refused)
    {
        const wxString wsAdvice = RefusalAdvice(result.wsReply);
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
