#include "frame/MyFrame.h"

void MyFrame::OnSend(wxCommandEvent& WXUNUSED(event)) {}
