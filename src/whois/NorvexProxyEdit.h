// The editor of one WhoIs server entry ("Proxy").
#pragma once

#include "gui/MyBaseDialogEditProxy.h"

class MyDialogProxyEdit : public MyBaseDialogEditProxy
{
public:
    // In edit mode the fields start from the WhoIs dialog's selected server.
    MyDialogProxyEdit(wxWindow* parent, bool bEdit);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxString GetUrl() const { return m_textUrl->GetValue(); }

private:
    bool m_bEdit;
};
