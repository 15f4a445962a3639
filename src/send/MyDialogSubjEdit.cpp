#include "send/MyDialogSubjEdit.h"

#include "core/config/SettingsKeys.h"
#include "frame/MyFrame.h"

namespace
{
// The main window's Subject choice when it opened the editor for a subject.
wxChoice* SubjectChoice(wxWindow* parent, bool bNonSubject)
{
    const auto* frame = dynamic_cast<MyFrame*>(parent);
    return frame && !bNonSubject ? frame->GetSubjectChoice() : nullptr;
}
} // namespace

MyDialogSubjEdit::MyDialogSubjEdit(wxWindow* parent, bool bEdit, bool bNonSubject)
    : MyDialogLineEdit(parent, bEdit, _("Subject line"), kSubjectList.group, kSubjectList.key, SubjectChoice(parent, bNonSubject),
                       wxICON_EXCLAMATION)
{
}

MyDialogSubjEdit::~MyDialogSubjEdit() = default;
