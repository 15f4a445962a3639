// "Update Check": tells the user that a newer version can be downloaded.
#pragma once

#include <wx/dialog.h>

class wxStaticText;

class MyDialogUpdate : public wxDialog
{
public:
    // `wsSiteUrl` is where the hyperlink leads.
    MyDialogUpdate(wxWindow* parent, const wxString& wsSiteUrl);

    // The first line, "Version %d.%d.%d is available for download!" as built.
    void SetHeadline(const wxString& wsText);
    wxString GetHeadline() const;
    wxString GetSiteUrl() const { return m_wsSiteUrl; }

private:
    wxStaticText* m_staticHeadline = nullptr;
    wxString m_wsSiteUrl;
};
