/*
 * Merges a sender configuration with the choices for one report into the job a session sends, and
 * checks the texts of both for line breaks. The sender gives the server, sign-in and From data,
 * the choices give recipient, subject and body parts, and the program adds host name and version.
 * FindLineBreakInReport takes the finished job, so it sees the blanks that ReportJobFor puts in
 * for parts left out.
 */
#include "core/road/ReportJobFor.h"

#include "core/oauth/OAuthProvider.h"
#include "core/send/ReportText.h"
#include "version.h"

#include <wx/intl.h>
#include <wx/utils.h>

ReportJob ReportJobFor(const SenderConfig& sender, const ReportChoices& choices)
{
    ReportJob job;
    job.wsServer = sender.wsSmtp;
    job.iPort = SmtpPortOf(sender.wsPort);
    job.security = SecurityFromText(sender.wsSecurity);
    job.wsUser = sender.wsUser;
    if (SignsInWithOAuth(sender))
    {
        // Signed in with the browser: STARTTLS, or TLS on its own port.
        job.bOAuth = true;
        job.oauthClient = OAuthClientOf(sender);
        // On any other port the security read from the sender's settings stays.
        if (job.iPort == DefaultPortOf(SmtpSecurity::Tls))
            job.security = SmtpSecurity::Tls;
    }
    job.wsHelo = wxGetHostName();
    job.wsFromName = sender.wsFromName;
    job.wsFromAddress = sender.wsFromAddress;
    job.wsBcc = sender.wsBcc;
    job.wsOrganization = sender.wsOrganization;
    job.bIncludeReportNmbr = choices.bIncludeReportNmbr;
    // A number or preamble that was not chosen is blanked as well as flagged off, so stale text in
    // the choices does not reach the job.
    job.wsReportNmbr = choices.bIncludeReportNmbr ? choices.wsReportNmbr : wxString();
    job.wsTo = choices.wsTo;
    job.bMultipleRecipients = choices.bMultipleRecipients;
    job.wsSubject = choices.wsSubject;
    job.bHasPreamble = choices.bHasPreamble;
    job.wsPreamble = choices.bHasPreamble ? choices.wsPreamble : wxString();
    job.bDivider = choices.bDivider;
    job.wsDivider = choices.wsDivider;
    job.iVersionMajor = NORVEX_VERSION_MAJOR;
    job.iVersionMinor = NORVEX_VERSION_MINOR;
    job.iVersionBuild = NORVEX_VERSION_BUILD;
    // The shape chosen for this recipient wins; without one the sender's stored name decides, and
    // an unknown name there means Text.
    job.format = choices.format.value_or(ReportFormatNamed(sender.wsReportFormat));
    job.nOriginalCapBytes = choices.nOriginalCapBytes;
    job.wsSourceIp = choices.wsSourceIp;
    job.ownAddresses = OwnAddressesOf(sender);
    job.wsMarker = _("**Deleted**");
    return job;
}

// The divider is copied into the job even when switched off, so it is checked only when in use.
// The port is checked as the sender's text because the job holds it converted.
wxString FindLineBreakInReport(const ReportJob& job, const SenderConfig& sender)
{
    return FindLineBreak({
        {_("To: field"), job.wsTo},
        {_("subject"), job.wsSubject},
        {_("preamble"), job.wsPreamble},
        {_("divider"), job.bDivider ? job.wsDivider : wxString()},
        {_("sender's SMTP server"), sender.wsSmtp},
        {_("sender's port"), sender.wsPort},
        {_("sender's user name"), sender.wsUser},
        {_("sender's From address"), sender.wsFromAddress},
        {_("sender's From name"), sender.wsFromName},
        {_("sender's BCC address"), sender.wsBcc},
        {_("sender's organization"), sender.wsOrganization},
        {_("sender's report number"), job.bIncludeReportNmbr ? sender.wsReportNmbr : wxString()},
    });
}
