// Editor of one subject line; also serves as a plain one-line text editor.
#pragma once

#include "send/MyDialogLineEdit.h"

class MyDialogSubjEdit : public MyDialogLineEdit
{
public:
    // With bNonSubject the opener sets title, tooltip and text and takes the
    // text back; neither the settings store nor the Subject choice is used.
    MyDialogSubjEdit(wxWindow* parent, bool bEdit, bool bNonSubject);
    ~MyDialogSubjEdit() override;
};
