#include "frame/MyFrame.h"

void MyFrame::OnNewSender(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnEditSender(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnDeleteSender(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnNewSubject(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnEditSubject(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnDeleteSubject(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnNewPreamble(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnEditPreamble(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnDeletePreamble(wxCommandEvent& WXUNUSED(event)) {}
