#include "frame/MyFrame.h"

void MyFrame::OnCheckForUpdates(wxCommandEvent& WXUNUSED(event)) {}
