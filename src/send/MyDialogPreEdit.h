// Editor of one preamble line.
#pragma once

#include "send/MyDialogLineEdit.h"

class MyDialogPreEdit : public MyDialogLineEdit
{
public:
    MyDialogPreEdit(wxWindow* parent, bool bEdit);
    ~MyDialogPreEdit() override;
};
