#include "send/MyDialogPreEdit.h"

#include "core/config/SettingsKeys.h"
#include "frame/MyFrame.h"

namespace
{
wxChoice* PreambleChoice(wxWindow* parent)
{
    const auto* frame = dynamic_cast<MyFrame*>(parent);
    return frame ? frame->GetPreambleChoice() : nullptr;
}
} // namespace

MyDialogPreEdit::MyDialogPreEdit(wxWindow* parent, bool bEdit)
    : MyDialogLineEdit(parent, bEdit, _("Preamble Line"), kPreambleList.group, kPreambleList.key,
                       PreambleChoice(parent), wxICON_QUESTION)
{
}

MyDialogPreEdit::~MyDialogPreEdit() = default;
