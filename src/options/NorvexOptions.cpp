#include "frame/MyFrame.h"

void MyFrame::OnOptions(wxCommandEvent& WXUNUSED(event)) {}
