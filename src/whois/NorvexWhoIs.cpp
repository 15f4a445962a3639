#include "frame/MyFrame.h"

void MyFrame::OnWhoIsIp(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnWhoIsLookup(wxCommandEvent& WXUNUSED(event)) {}
void MyFrame::OnStopWhoIs(wxCommandEvent& WXUNUSED(event)) {}
