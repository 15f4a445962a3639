// The editor of one WhoIs server entry ("Proxy").
#pragma once

#include "gui/MyBaseDialogEditProxy.h"

class MyDialogProxyEdit : public MyBaseDialogEditProxy
{
public:
    // wsHost is the server to edit (the WhoIs dialog's selected one), empty
    // for a new entry. On OK the entry is written to the settings store.
    MyDialogProxyEdit(wxWindow* parent, const wxString& wsHost);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxString GetUrl() const { return m_textUrl->GetValue(); }

private:
    const wxString m_wsHost;
};
