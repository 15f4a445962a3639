// Editor of one subject line; also serves as a plain one-line text editor.
#pragma once

#include "send/MyDialogLineEdit.h"

class MyDialogSubjEdit : public MyDialogLineEdit
{
public:
    // `subjects` is the choice that shows the subject lines. Without it the
    // opener sets title, tooltip and text and takes the text back; the
    // settings store is not used.
    MyDialogSubjEdit(wxWindow* parent, bool bEdit, wxChoice* subjects);
    ~MyDialogSubjEdit() override;
};
