/*
 * Builds a small fixed-size dialog with a headline, a link to the web site and an OK button. The
 * headline starts as a pattern, so the caller sets the real text between construction and
 * ShowModal. The site address goes to the link and is also kept for GetSiteUrl.
 */
#include "update/MyDialogUpdate.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

MyDialogUpdate::MyDialogUpdate(wxWindow* parent, const wxString& wsSiteUrl)
    : wxDialog(parent, wxID_ANY, _("Update Check"), wxDefaultPosition, wxSize(333, 239), wxDEFAULT_DIALOG_STYLE),
      m_wsSiteUrl(wsSiteUrl)
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

    // The %d marks are shown literally until SetHeadline replaces them; nothing is formatted here.
    m_staticHeadline = new wxStaticText(this, wxID_ANY, _("Version %d.%d.%d is available for download!"));
    sizer->Add(m_staticHeadline, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* linkRow = new wxBoxSizer(wxHORIZONTAL);
    linkRow->Add(new wxStaticText(this, wxID_ANY, _("Visit the")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // The link text is fixed; only the target comes from the caller.
    linkRow->Add(new wxGenericHyperlinkCtrl(this, wxID_ANY, _("Norvex "), wsSiteUrl), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    linkRow->Add(new wxStaticText(this, wxID_ANY, _("web site")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    sizer->Add(linkRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);

    sizer->Add(new wxStaticText(this, wxID_ANY, _("for the latest version")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Please note:")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                _("Automatic checking for updates at startup can \n be enabled or disabled in the "
                                  "'Options' dialog\n"),
                                wxDefaultPosition, wxDefaultSize, wxALIGN_CENTER_HORIZONTAL),
               0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The standard OK id gives the button its label and lets wxDialog close the modal loop without
    // a handler here.
    sizer->Add(new wxButton(this, wxID_OK), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The dialog takes over the sizer and, as parent, deletes the controls, so nothing is freed by
    // hand.
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);
}

void MyDialogUpdate::SetHeadline(const wxString& wsText)
{
    m_staticHeadline->SetLabel(wsText);
    // A new text has a new width; without another layout the headline would no longer be centred.
    Layout();
}

wxString MyDialogUpdate::GetHeadline() const
{
    return m_staticHeadline->GetLabel();
}
