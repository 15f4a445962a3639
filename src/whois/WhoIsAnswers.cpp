// What the WhoIs dialog does with what the servers said: the abuse contact
// the registries name, the answers kept per network.
#include "whois/MyDialogWhoIs.h"

#include "core/road/ContactSearch.h"
#include "core/road/RecordInHistory.h"
#include "core/whois/LookupCache.h"
#include "core/whois/WhoIsAnswerScan.h"
#include "frame/MessageCtrl.h"

bool MyDialogWhoIs::ShowCachedAnswer(const wxString& wsAddress)
{
    IpBytes address{};
    CachedLookup cached;
    const time_t now = time(nullptr);
    if (!ParseIpBytes(wsAddress, address) || !m_host.KeptAnswers().Find(address, now, cached))
        return false;
    m_pLookup.reset();
    BeginBusy();
    // The kept text is read as one answer: its contacts are the registry's.
    const WhoIsAnswerScan scan = ScanWhoIsAnswer(cached.wsText);
    LookupAnswer answer;
    answer.range = cached.range;
    answer.abuseContacts = scan.abuseContacts;
    answer.bNoAbuseContact = scan.bNoneRegistered;
    m_answers.assign(1, answer);
    m_bFromCache = true;
    m_textResults->ReplaceAllText(wxString());
    Append(wxString::Format(_("From cache (%s old): the answer for %s - %s. Press \"Ask Again\" to ask the servers.\n"),
                            DescribeAge(now - cached.stored), FormatIpBytes(cached.range.first),
                            FormatIpBytes(cached.range.last)));
    Append(cached.wsText);
    HighlightResults();
    TellWhatWasFound(wsAddress);
    return true;
}

void MyDialogWhoIs::TellWhatWasFound(const wxString& wsAddress)
{
    wxArrayString contacts;
    for (const FoundContact& contact : ContactsOf(m_answers))
        contacts.Add(contact.wsAddress);
    m_host.LookupFound(wsAddress, NetworkOfAnswers(m_answers, wsAddress), contacts);
}

void MyDialogWhoIs::StoreAnswerInCache()
{
    IpBytes asked{};
    if (!ParseIpBytes(m_wsAsked, asked))
        return;
    std::vector<NetworkRange> ranges;
    for (const LookupAnswer& answer : m_answers)
        ranges.push_back(answer.range);
    const bool bIpv6 = m_wsAsked.Contains(":");
    const NetworkRange range = CacheRangeFor(ranges, asked, (bIpv6 ? m_registryIpv6 : m_registry).Block(asked));
    // Nothing is kept when no answer names this network within its registry's block.
    m_host.KeptAnswers().Store(range, m_textResults->GetText(), time(nullptr));
}

void MyDialogWhoIs::ListenToKeptAnswers()
{
    m_host.KeptAnswers().AddProblemListener(this, [this](const wxString& wsProblem) {
        // Told on the cache's thread: shown on the window's, as a line of its own.
        CallAfter([this, text = wsProblem.ToStdWstring()] { AppendLine(wxString(text)); });
    });
}

int MyDialogWhoIs::PreferRegistryContact(const MatchList& emails, int iAbuse) const
{
    // The choice is the answers' own; the pane only shows where it is written.
    const std::vector<FoundContact> contacts = ContactsOf(m_answers);
    if (contacts.empty())
        return iAbuse;
    // The last place the contact is written: the last server's part of the pane.
    const std::string contact(contacts.front().wsAddress.utf8_str());
    const std::string_view text = m_textResults->GetBytes();
    const size_t at = text.rfind(contact);
    for (size_t i = 0; at != std::string_view::npos && i < emails.size(); ++i)
        if (static_cast<size_t>(emails[i].iStart) <= at &&
            at + contact.size() <= static_cast<size_t>(emails[i].iStart + emails[i].iLength))
            return static_cast<int>(i);
    return iAbuse;
}

void MyDialogWhoIs::ShowMissingAbuseContact()
{
    bool bNone = false;
    for (const LookupAnswer& answer : m_answers)
    {
        if (!answer.abuseContacts.empty())
            return;
        bNone = bNone || answer.bNoAbuseContact;
    }
    if (bNone)
        m_host.ShowLookupStatus(_("The registry has no abuse contact registered for this network"));
}
