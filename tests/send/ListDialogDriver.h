// Drives the sender and line editor dialogs through the toolkit's testing
// hook: the expectation opens the dialog as the toolkit would, lets the test
// type into it, then presses OK; a refused entry is abandoned with Cancel.
// Also reads the settings file back as the next start would.
#pragma once

#include "send/MyDialogLineEdit.h"
#include "send/MyDialogSenderOptions.h"

#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace norvex_test
{

// The text field with this id inside a dialog.
inline wxTextCtrl* DialogField(wxWindow* dialog, int id)
{
    return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
}

// What a dialog showed when it opened and whether OK got through.
struct DialogSeen
{
    std::map<int, wxString> fields;  // id -> text (sender dialog)
    bool bReportNmbrEnabled = false;
    wxString text;                   // line editors
    wxString title;
    bool bAccepted = false;
};

template <class Dialog>
class FillDialog : public wxExpectModalBase<Dialog, FillDialog<Dialog>>
{
public:
    explicit FillDialog(std::function<void(Dialog*)> fill, DialogSeen* seen = nullptr)
        : m_fill(std::move(fill)), m_seen(seen)
    {
    }

protected:
    int OnInvoked(Dialog* dlg) const override
    {
        dlg->TransferDataToWindow();
        if (m_seen)
            Record(dlg);
        m_fill(dlg);
        const bool bAccepted = dlg->TransferDataFromWindow();
        if (m_seen)
            m_seen->bAccepted = bAccepted;
        return bAccepted ? wxID_OK : wxID_CANCEL;
    }

private:
    void Record(MyDialogSenderOptions* dlg) const
    {
        for (int id = ID_SENDER_NAME; id <= ID_SENDER_REPORT_NMBR; ++id)
            m_seen->fields[id] = DialogField(dlg, id)->GetValue();
        m_seen->bReportNmbrEnabled = DialogField(dlg, ID_SENDER_REPORT_NMBR)->IsEnabled();
        m_seen->title = dlg->GetTitle();
    }
    void Record(MyDialogLineEdit* dlg) const
    {
        m_seen->text = dlg->GetText();
        m_seen->title = dlg->GetTitle();
    }

    std::function<void(Dialog*)> m_fill;
    DialogSeen* m_seen;
};

using FillSenderDialog = FillDialog<MyDialogSenderOptions>;

// The user opens the dialog and presses Cancel.
template <class Dialog>
class CancelDialog : public wxExpectModalBase<Dialog, CancelDialog<Dialog>>
{
protected:
    int OnInvoked(Dialog* dlg) const override
    {
        dlg->TransferDataToWindow();
        return wxID_CANCEL;
    }
};

// Types the given fields (id -> text) into the sender dialog; for the
// Security choice the text picks its item.
inline FillSenderDialog TypeSender(std::map<int, wxString> values, DialogSeen* seen = nullptr)
{
    return FillSenderDialog(
        [values](MyDialogSenderOptions* dlg) {
            for (const auto& v : values)
                if (auto* choice = dynamic_cast<wxChoice*>(dlg->FindWindow(v.first)))
                    choice->SetStringSelection(v.second);
                else
                    DialogField(dlg, v.first)->ChangeValue(v.second);
        },
        seen);
}

// Replaces the text of a line editor.
template <class Dialog>
FillDialog<Dialog> TypeLine(const wxString& text, DialogSeen* seen = nullptr)
{
    return FillDialog<Dialog>([text](Dialog* dlg) { dlg->SetText(text); }, seen);
}


// The settings file as the next start would read it.
inline std::unique_ptr<wxFileConfig> StoredSettings(const std::string& file)
{
    return std::make_unique<wxFileConfig>("Norvex", wxEmptyString, wxString::FromUTF8(file), wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}

// The subgroup names of a group of the settings file, in the file's order.
inline wxArrayString StoredGroups(const std::string& file, const wxString& group)
{
    auto config = StoredSettings(file);
    wxArrayString names;
    if (!config->HasGroup(group))
        return names;
    config->SetPath(group);
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstGroup(name, cookie); more; more = config->GetNextGroup(name, cookie))
        names.Add(name);
    return names;
}

inline wxArrayString Names(std::initializer_list<wxString> names)
{
    wxArrayString result;
    for (const wxString& name : names)
        result.Add(name);
    return result;
}

inline wxString StoredValue(const std::string& file, const wxString& key)
{
    return StoredSettings(file)->Read(key, wxString("<missing>"));
}

} // namespace norvex_test
