#include "frame/MyFrame.h"

void MyFrame::WriteLog(int WXUNUSED(iFlags), const wxString& WXUNUSED(wsText)) {}

void MyFrame::WriteIpLog(const wxString& WXUNUSED(wsRecord)) {}
