#include "frame/MyFrame.h"

void MyFrame::OnPasteMsg(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnMunge(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnMungeSelected(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::Munge() {}
