#include "frame/MyFrame.h"

void MyFrame::OnFind(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnFindReplace(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnSetFontMain(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnSetFontWhoIs(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnTooltips(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnClearLog(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnHelp(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnAbout(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnClearMessage(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnFindDialog(wxFindDialogEvent& WXUNUSED(event)) {}
