// Filling the main window's choices from the named lists at start-up, and
// writing them back.
#include "app/Norvex.h"
#include "core/config/NamedLists.h"
#include "core/config/Preferences.h"
#include "core/config/SettingsKeys.h"
#include "core/send/SenderConfig.h"
#include "frame/MyFrame.h"

#include <wx/msgdlg.h>

namespace
{
// Selects only a position the filled choice really has, so -1 or a number remembered from a longer
// list makes no new selection. With three items in the choice, 2 is selected and 3 is ignored.
void FillChoice(wxChoice* choice, const wxArrayString& items, int selection)
{
    choice->Append(items);
    if (selection >= 0 && selection < static_cast<int>(choice->GetCount()))
        choice->SetSelection(selection);
}
} // namespace

// Needs both the settings store and the frame; when there are no sender names the choice is left
// as it is.
void MyApp::RestoreSenders()
{
    if (!pConfig || !pFrame)
        return;
    const wxArrayString names = SenderNames(*pConfig);
    if (names.empty())
        return;
    // The remembered value is a position in the From choice, which sorts its
    // items itself; so the position, not the enumeration index, is selected.
    wxChoice* from = pFrame->GetFromChoice();
    from->Append(names);
    const long i = prefs.Get(Pref::LastSender);
    if (i >= 0 && i < static_cast<long>(names.size()))
    {
        from->SetSelection(static_cast<int>(i));
        // SetSelection raises no selection event in wxWidgets, so the frame is told here that the
        // sender changed.
        pFrame->MarkSenderChanged();
    }
}

void MyApp::RestoreSubjects()
{
    if (!pConfig || !pFrame)
        return;
    FillChoice(pFrame->GetSubjectChoice(), ReadNumberedList(*pConfig, kSubjectList.group, kSubjectList.key),
               prefs.Get(Pref::LastSubject));
}

void MyApp::RestorePreambles()
{
    if (!pConfig || !pFrame)
        return;
    FillChoice(pFrame->GetPreambleChoice(), ReadNumberedList(*pConfig, kPreambleList.group, kPreambleList.key),
               prefs.Get(Pref::LastPreamble));
}

// The old strings are dropped first, so without a store the list ends empty and the notice
// appears, just as it does for an empty list in the settings.
void MyApp::RestoreAbuseStrings()
{
    asAbuseStrings.clear();
    if (pConfig)
        asAbuseStrings = ReadNumberedList(*pConfig, kAbuseStringList.group, kAbuseStringList.key);
    if (asAbuseStrings.empty())
        wxMessageBox(_("No 'abuse' strings have been specified for highlighting.\n") +
                         _("You can add or edit these strings from the menu 'Options' -> 'Vardel'"),
                     _("Notice"), wxOK | wxICON_EXCLAMATION);
}

void MyApp::SaveSubjects()
{
    if (pConfig && pFrame)
        WriteNumberedList(*pConfig, kSubjectList.group, kSubjectList.key, pFrame->GetSubjectChoice()->GetStrings());
}

void MyApp::SavePreambles()
{
    if (pConfig && pFrame)
        WriteNumberedList(*pConfig, kPreambleList.group, kPreambleList.key, pFrame->GetPreambleChoice()->GetStrings());
}

// Needs no frame, unlike the savers of subjects and preambles: these strings live in the
// application object and not in a choice.
void MyApp::SaveAbuseStrings()
{
    if (pConfig)
        WriteNumberedList(*pConfig, kAbuseStringList.group, kAbuseStringList.key, asAbuseStrings);
}
