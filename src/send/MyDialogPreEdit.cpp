#include "send/MyDialogPreEdit.h"

#include "core/config/SettingsKeys.h"

MyDialogPreEdit::MyDialogPreEdit(wxWindow* parent, bool bEdit, wxChoice* preambles)
    : MyDialogLineEdit(parent, bEdit, _("Preamble Line"), kPreambleList.group, kPreambleList.key, preambles,
                       wxICON_QUESTION)
{
}

MyDialogPreEdit::~MyDialogPreEdit() = default;
