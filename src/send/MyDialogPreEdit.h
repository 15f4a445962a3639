// Editor of one preamble line.
#pragma once

#include "send/MyDialogLineEdit.h"

class MyDialogPreEdit : public MyDialogLineEdit
{
public:
    // `preambles` is the choice that shows the preamble lines.
    MyDialogPreEdit(wxWindow* parent, bool bEdit, wxChoice* preambles);
    ~MyDialogPreEdit() override;
};
