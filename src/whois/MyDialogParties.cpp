#include "whois/MyDialogParties.h"

#include "core/whois/LookupThread.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <ctime>

namespace
{
wxString Text(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The list's line for a party: who it is and the contact a report would go to.
wxString PartyLine(const FoundParty& party)
{
    wxString wsLine = Text(party.name);
    if (!party.cdn.empty())
        wsLine += wxString::Format(_(" [CDN: %s]"), Text(party.cdn));
    if (const PartyContact* mail = MailContactOf(party))
        return wsLine + " - " + Text(mail->address);
    if (!party.contacts.empty())
        return wsLine + wxString::Format(_(" - web form only: %s"), Text(party.contacts.front().address));
    return wsLine + _(" - no abuse contact found");
}

// Reports the search's findings on the window's thread.
class PostingHooks : public PartySearchHooks
{
public:
    PostingHooks(BackgroundJob::Worker& worker, std::function<void(FoundParty)> found,
                 std::function<void(std::string)> note)
        : m_worker(worker), m_found(std::move(found)), m_note(std::move(note))
    {
    }
    void Found(const FoundParty& party) override
    {
        m_worker.Post([found = m_found, party] { found(party); });
    }
    void Note(const std::string& line) override
    {
        m_worker.Post([note = m_note, line] { note(line); });
    }
    void Status(const std::string& text) override
    {
        m_worker.Post([note = m_note, text] { note("> " + text); });
    }

private:
    BackgroundJob::Worker& m_worker;
    std::function<void(FoundParty)> m_found;
    std::function<void(std::string)> m_note;
};
} // namespace

MyDialogParties::MyDialogParties(wxWindow* parent, std::string message, std::string relay,
                                 PartySearchSettings settings, SendParties send, KeepAnswer keep)
    : MyBaseDialogParties(parent),
      m_message(std::move(message)),
      m_relay(std::move(relay)),
      m_settings(std::move(settings)),
      m_send(std::move(send)),
      m_keep(std::move(keep)),
      m_job(*this)
{
}

MyDialogParties::~MyDialogParties()
{
    // The search works on its own copies: once cancelled nothing reaches this window.
    m_job.Cancel();
}

void MyDialogParties::StartLookup()
{
    if (m_job.Running())
        return;
    m_parties.clear();
    m_checkListParties->Clear();
    m_textDetails->Clear();
    m_textNotes->Clear();
    m_buttonLookUp->SetLabel(_("&Stop"));
    m_buttonLookUp->SetToolTip(_("Stop the lookups; the parties found so far stay"));
    const std::string message = m_message;
    const std::string relay = m_relay;
    // The work's thread gets texts of its own (see Unshared).
    PartySearchSettings settings = m_settings;
    settings.address.wsDataDir = Unshared(m_settings.address.wsDataDir);
    settings.address.wsIanaFile = Unshared(m_settings.address.wsIanaFile);
    // The kept answers' age is reckoned from this lookup, not from when the window opened.
    settings.address.now = time(nullptr);
    m_job.Start<bool>(
        [this, message, relay, settings](BackgroundJob::Worker& worker) {
            // The callbacks run on the window's thread, and only while the job is not cancelled.
            PostingHooks hooks(
                worker, [this](FoundParty party) { AddParty(party); },
                [this](std::string line) { AddNote(line); });
            FindParties(message, relay, settings, hooks, worker.Stop());
            return worker.Stop().Raised();
        },
        [this](bool bStopped) {
            if (bStopped)
                AddNote(_("Stopped: the parties found so far are listed.").utf8_string());
            LookupEnded();
        });
}

void MyDialogParties::AddParty(const FoundParty& party)
{
    if (party.kept.range.bValid && m_keep)
        m_keep(party.kept);
    m_parties.push_back(party);
    const int iItem = m_checkListParties->Append(PartyLine(party));
    // The relay's network is ticked as the report of one relay always went to it.
    if (party.party.kind == ReportParty::Kind::RelayNetwork && MailContactOf(party))
        m_checkListParties->Check(iItem);
    if (iItem == 0)
    {
        m_checkListParties->SetSelection(0);
        ShowDetails(0);
    }
}

void MyDialogParties::AddNote(const std::string& line)
{
    // Progress lines give way to the next one.
    wxString wsNotes = m_textNotes->GetValue();
    if (wsNotes.StartsWith("> ") || wsNotes.Contains("\n> "))
        wsNotes = wsNotes.BeforeLast('>').BeforeLast('\n');
    if (!wsNotes.empty())
        wsNotes += "\n";
    m_textNotes->ChangeValue(wsNotes + Text(line));
}

void MyDialogParties::LookupEnded()
{
    wxString wsNotes = m_textNotes->GetValue();
    if (wsNotes.StartsWith("> ") || wsNotes.Contains("\n> "))
        m_textNotes->ChangeValue(wsNotes.BeforeLast('>').BeforeLast('\n'));
    m_buttonLookUp->SetLabel(_("&Look Up"));
    m_buttonLookUp->SetToolTip(_("Look up every party of the message again"));
    if (m_parties.empty())
        AddNote(_("No party was found: the message names no relay and no web site.").utf8_string());
}

void MyDialogParties::ShowDetails(int iParty)
{
    if (iParty < 0 || static_cast<size_t>(iParty) >= m_parties.size())
    {
        m_textDetails->Clear();
        return;
    }
    const FoundParty& party = m_parties[static_cast<size_t>(iParty)];
    wxString wsText = Text(party.name) + "\n";
    if (party.contacts.empty())
        wsText += _("No abuse contact was found.\n");
    for (const PartyContact& contact : party.contacts)
        wsText += wxString::Format(contact.bWebForm ? _("  web form %s - from %s\n") : _("  %s - from %s\n"),
                                   Text(contact.address), Text(contact.source));
    for (const std::string& line : party.lines)
        wsText += Text(line) + "\n";
    m_textDetails->ChangeValue(wsText);
}

std::string MyDialogParties::SelectedForm() const
{
    const int iParty = m_checkListParties->GetSelection();
    if (iParty < 0 || static_cast<size_t>(iParty) >= m_parties.size())
        return {};
    for (const PartyContact& contact : m_parties[static_cast<size_t>(iParty)].contacts)
        if (contact.bWebForm)
            return contact.address;
    return {};
}

void MyDialogParties::OnSelectParty(wxCommandEvent& event)
{
    ShowDetails(event.GetSelection());
}

void MyDialogParties::OnTickParty(wxCommandEvent& event)
{
    const int iParty = event.GetSelection();
    if (iParty < 0 || static_cast<size_t>(iParty) >= m_parties.size() || !m_checkListParties->IsChecked(iParty))
        return;
    const FoundParty& party = m_parties[static_cast<size_t>(iParty)];
    if (MailContactOf(party))
        return;
    // A report needs a mailbox; a web form is the user's to fill in.
    m_checkListParties->Check(iParty, false);
    m_checkListParties->SetSelection(iParty);
    ShowDetails(iParty);
    AddNote(wxString::Format(party.contacts.empty() ? _("%s has no abuse contact: no report can go to it.")
                                                    : _("%s takes reports by its web form only: open it."),
                             Text(party.name))
                .utf8_string());
}

void MyDialogParties::OnLookUp(wxCommandEvent& WXUNUSED(event))
{
    if (m_job.Running())
        m_job.Stop();
    else
        StartLookup();
}

void MyDialogParties::OnOpenForm(wxCommandEvent& WXUNUSED(event))
{
    const std::string form = SelectedForm();
    if (!form.empty())
        wxLaunchDefaultBrowser(Text(form));
}

void MyDialogParties::OnUpdateOpenForm(wxUpdateUIEvent& event)
{
    event.Enable(!SelectedForm().empty());
}

void MyDialogParties::OnSendReports(wxCommandEvent& WXUNUSED(event))
{
    std::vector<FoundParty> ticked;
    for (size_t i = 0; i < m_parties.size(); ++i)
        if (m_checkListParties->IsChecked(static_cast<unsigned>(i)))
            ticked.push_back(m_parties[i]);
    if (ticked.empty() || m_job.Running())
        return;
    m_send(std::move(ticked));
    Close();
}

void MyDialogParties::OnUpdateSendReports(wxUpdateUIEvent& event)
{
    wxArrayInt ticked;
    event.Enable(!m_job.Running() && m_checkListParties->GetCheckedItems(ticked) > 0);
}

void MyDialogParties::OnCloseButton(wxCommandEvent& WXUNUSED(event))
{
    Close();
}

void MyDialogParties::OnClose(wxCloseEvent& WXUNUSED(event))
{
    m_job.Cancel();
    Destroy();
}
