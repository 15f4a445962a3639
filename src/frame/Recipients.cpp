#include "frame/MyFrame.h"

void MyFrame::OnPutAbuseAddress(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnClearTo(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnPasteRecipient(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnAbuseAt(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnPostmasterAt(wxCommandEvent& WXUNUSED(event)) {}
