#include "send/MyDialogSubjEdit.h"

#include "core/config/SettingsKeys.h"

MyDialogSubjEdit::MyDialogSubjEdit(wxWindow* parent, bool bEdit, wxChoice* subjects)
    : MyDialogLineEdit(parent, bEdit, _("Subject line"), kSubjectList.group, kSubjectList.key, subjects,
                       wxICON_EXCLAMATION)
{
}

MyDialogSubjEdit::~MyDialogSubjEdit() = default;
