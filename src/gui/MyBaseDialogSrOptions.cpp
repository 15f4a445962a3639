///////////////////////////////////////////////////////////////////////////
// Options dialog layout. This class only builds the controls and connects
// their events to virtual handlers; behaviour lives in MyDialogSrOptions.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyBaseDialogSrOptions.h"

#include <wx/intl.h>
#include <wx/statline.h>

namespace
{
// Creates a check box and appends it to the sizer, so the order of the calls is the order on
// screen. The parent and the sizer are separate arguments because a sizer is no window: the box
// belongs to the page panel even when a nested sizer places it. An empty tooltip is passed over
// instead of being set.
wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& wsLabel, const wxString& wsTooltip,
                     wxWindowID id = wxID_ANY)
{
    auto* check = new wxCheckBox(parent, id, wsLabel);
    if (!wsTooltip.empty())
        check->SetToolTip(wsTooltip);
    sizer->Add(check, 0, wxALL, 4);
    return check;
}

// Works like AddCheck for buttons, with a smaller border and a window style such as wxBU_EXACTFIT
// for the narrow "..." buttons. The label and tooltip come before the identifier here, whereas the
// parties dialog passes the identifier third to its own AddButton, so calls cannot be copied from
// one to the other unchanged.
wxButton* AddButton(wxWindow* parent, wxSizer* sizer, const wxString& wsLabel, const wxString& wsTooltip,
                    wxWindowID id = wxID_ANY, long style = 0)
{
    auto* button = new wxButton(parent, id, wsLabel, wxDefaultPosition, wxDefaultSize, style);
    button->SetToolTip(wsTooltip);
    sizer->Add(button, 0, wxALL, 3);
    return button;
}

// Returns the sizer, not the static box, so that callers can add to it at once. The box joins the
// outer sizer with proportion 0 and wxEXPAND: it fills the cross direction but takes no spare room
// along the main one. Controls placed in it are created with the page as their parent, as siblings
// of the box, and so have to be made after it.
wxStaticBoxSizer* AddBox(wxWindow* parent, wxSizer* sizer, const wxString& wsLabel, int orient)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, wsLabel), orient);
    sizer->Add(box, 0, wxEXPAND | wxALL, 4);
    return box;
}
} // namespace

// Builds the dialog in a fixed order: the notebook, its four pages, the buttons, the layout and
// then the events. The Build... methods create the controls that the Bind calls below dereference,
// so a page that is dropped must take its Bind lines with it. Only controls that need a reaction
// at once are bound; the others just hold their state until it is asked for.
MyBaseDialogSrOptions::MyBaseDialogSrOptions(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The label is a printf-style pattern whose three %d slots are not filled here, so it shows as
    // it stands until the label is set again.
    m_staticVersion = new wxStaticText(this, wxID_ANY, _("Norvex - Vardel - Ver. %d.%d  - Build: %d"));
    top->Add(m_staticVersion, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_notebook = new wxNotebook(this, wxID_ANY);
    // Each method appends its page to m_notebook, so the notebook has to exist first, and the
    // order of the calls gives the page numbers: Vardel 0, Log 1, Colors 2, Parties 3.
    BuildVardelPage();
    BuildLogPage();
    BuildColorsPage();
    BuildPartiesPage();
    // Opens the dialog on page 2, which is Colors. The number is a position, so a page inserted
    // before it would shift the choice to another page.
    m_notebook->SetSelection(2);
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);
    auto* spacers = new wxBoxSizer(wxHORIZONTAL);
    // Four empty texts with equal proportions make a blank row; their text height and borders give
    // the row its height.
    for (int i = 0; i < 4; ++i)
        spacers->Add(new wxStaticText(this, wxID_ANY, wxEmptyString), 1, wxALL, 2);
    top->Add(spacers, 0, wxEXPAND);
    // Makes the OK and Cancel buttons in the order usual on the platform. They need no Bind:
    // wxDialog validates, transfers the data and closes on OK, and closes on Cancel.
    m_sdbSizer = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    top->Add(m_sdbSizer, 0, wxALIGN_RIGHT | wxALL, 5);

    // Fits the window to the smallest size that holds the sizer's contents and makes this its
    // minimum, so the size argument does not decide the final size. All pages must be complete by
    // now, because the notebook asks for the room of its largest page.
    SetSizerAndFit(top);
    Centre(wxBOTH);

    m_buttonMoveUp->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnMoveUp, this);
    m_buttonMoveDown->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnMoveDown, this);
    m_buttonAddAbuse->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnAddAbuse, this);
    m_buttonEditAbuse->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnEditAbuse, this);
    m_buttonDeleteAbuse->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnDeleteAbuse, this);
    m_buttonCheckNow->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnCheckNow, this);
    m_buttonIanaFile->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnIanaFile, this);
    m_checkLog->Bind(wxEVT_CHECKBOX, &MyBaseDialogSrOptions::OnLogCheckBox, this);
    m_buttonLogFile->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnLogFile, this);
    // Both Clear buttons lead to OnClearLogFile, so the handler has to look at the event's object
    // or identifier to know which of the two logs is meant.
    m_buttonClearLog->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnClearLogFile, this);
    m_buttonClearIpLog->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnClearLogFile, this);
    m_checkIpLog->Bind(wxEVT_CHECKBOX, &MyBaseDialogSrOptions::OnIpLogCheckBox, this);
    m_checkCsv->Bind(wxEVT_CHECKBOX, &MyBaseDialogSrOptions::OnCsvCheckBox, this);
    m_buttonIpLogFile->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnIpLogFile, this);
    m_buttonUrlColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnUrlColor, this);
    m_buttonEmailColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnEmailColor, this);
    m_buttonRecvdColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnRecvdColor, this);
    m_buttonUnknownColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnUnknownColor, this);
    m_buttonIpAddressColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnIpAddressColor, this);
    m_buttonPrivateIpColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnPrivateIpColor, this);
    m_buttonAbuseColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnAbuseColor, this);
    m_buttonWhoisEmailColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnWhoisEmailColor, this);
    m_buttonPostmasterColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnPostmasterColor, this);
    m_buttonHostmasterColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnHostmasterColor, this);
    m_buttonWhoisUrlColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnWhoisUrlColor, this);
    m_buttonReferralColor->Bind(wxEVT_BUTTON, &MyBaseDialogSrOptions::OnReferralColor, this);
}

MyBaseDialogSrOptions::~MyBaseDialogSrOptions() = default;

// Fills the first page from top to bottom, every box being appended to the vertical sizer as it is
// made. The values set here are only starting states; SetValue on a check box sends no event, so
// changing them later from code does not run a handler.
void MyBaseDialogSrOptions::BuildVardelPage()
{
    m_panelVardel = new wxPanel(m_notebook, wxID_ANY);
    wxPanel* p = m_panelVardel;
    auto* page = new wxBoxSizer(wxVERTICAL);

    // Zero rows means that the row count follows from the items: the ten check boxes below fill
    // two columns, left then right, in five rows. Adding one in the middle moves all later ones by
    // a cell.
    auto* checks = new wxGridSizer(0, 2, 0, 0);
    m_checkAutoMunge = AddCheck(p, checks, _("Automatic 'Munge' on Send"),
                                _("Munge any e-mail addresses before sending the SPAM report."));
    m_checkAutoMunge->SetValue(true);
    m_checkIncludeReportNmbr = AddCheck(p, checks, _("Include Report Number in Header"), wxEmptyString);
    m_checkSmtpMessages =
        AddCheck(p, checks, _("SMTP Debug Messages"), _("Display some SMTP debug messages in the Log window."));
    m_checkOverwriteConfirm = AddCheck(p, checks, _("Confirm overwrite of 'To:'"),
                                       _("Confirm overwrite of existing text in main \"To:\" field"));
    m_checkAutoRecdFrom = AddCheck(p, checks, _("Enable Auto 'Received from\""),
                                   _("After a paste, select the address of the first relay outside your trusted relays."));
    m_checkAutoWhoisAbuse = AddCheck(p, checks, _("Enable Auto WhoIs 'abuse' string"),
                                     _("Enable the automatic highlighting of the 'abuse' \naddress in the WhoIs dialog."));
    m_checkMultipleRecipients = AddCheck(p, checks, _("Multiple Recipients"), _("Handle multiple recipients"));
    // Greyed out, so the user cannot change it, though code can still set its value. The debug log
    // box below is treated the same way.
    m_checkMultipleRecipients->Enable(false);
    m_checkDebugLog = AddCheck(p, checks, _("Debug Log"), _("Write minimal debug messages to Norvex_log.log"));
    m_checkDebugLog->Enable(false);
    m_checkNewVersion = AddCheck(p, checks, _("Check for new version at startup."), wxEmptyString);
    m_checkNewVersion->SetValue(true);
    m_checkUnknownIpSound = AddCheck(p, checks, _("Sound for no 'Unknonw IP'"), wxEmptyString);
    page->Add(checks, 0, wxEXPAND | wxALL, 4);
    page->Add(new wxStaticLine(p), 0, wxEXPAND | wxALL, 4);

    auto* divider = AddBox(p, page, _("Message Divider"), wxHORIZONTAL);
    m_checkInsertDivider = AddCheck(p, divider, _("Insert"), wxEmptyString);
    m_textDivider = new wxTextCtrl(p, wxID_ANY,
                                   _(" - - - - - - - - Begin Attached Text - - - - - -  - - - - - - - - "));
    divider->Add(m_textDivider, 1, wxALL | wxEXPAND, 3);

    auto* sizeCap = AddBox(p, page, _("Report size cap"), wxHORIZONTAL);
    // The limits hold the value from 0 to 1000000 KiB, about 976 MiB. Zero is a special value
    // meaning no cap, so code that compares sizes must test for it first; otherwise every message
    // would count as too long.
    m_spinSizeCap = new wxSpinCtrl(p, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 1000000, 0);
    m_spinSizeCap->SetToolTip(_("For abuse desks that take only so much: the message's body is cut at a line so "
                                "that the message stays under this size, with a note saying how much was cut."));
    sizeCap->Add(m_spinSizeCap, 0, wxALL, 3);
    sizeCap->Add(new wxStaticText(p, wxID_ANY, _("KiB for the reported message (0: no cap)")), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, 3);

    auto* again = AddBox(p, page, _("Reporting again"), wxHORIZONTAL);
    again->Add(new wxStaticText(p, wxID_ANY, _("Ask before reporting a relay to the same contact again within")), 0,
               wxALL | wxALIGN_CENTER_VERTICAL, 3);
    // The start value is given twice, as the text "7" and as the number 7, and the two should be
    // changed together. The upper limit of 3650 days is ten years of 365 days, and 0 turns the
    // question off instead of meaning the same day.
    m_spinRepeatDays = new wxSpinCtrl(p, wxID_ANY, "7", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 3650, 7);
    m_spinRepeatDays->SetToolTip(_("The report history says when a relay was last reported to a contact"));
    again->Add(m_spinRepeatDays, 0, wxALL, 3);
    again->Add(new wxStaticText(p, wxID_ANY, _("days (0: never ask)")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);

    auto* preamble = AddBox(p, page, _("Auto Preamble"), wxHORIZONTAL);
    m_checkAutoPreamble = AddCheck(p, preamble, _("Enable"),
                                   _("Check to enable the addition of the automatic message \npreamble as selected in "
                                     "adjacent choice box if using the \n'To' 'Paste' button to enter a SPAM reporting "
                                     "address.\n"),
                                   ID_AUTO_PREAMBLE_ENABLE);
    // Starts without entries, so GetSelection gives wxNOT_FOUND until the list has been filled and
    // an entry chosen.
    m_choicePreamble = new wxChoice(p, wxID_ANY);
    m_choicePreamble->SetToolTip(_("Select an existing message preamble to add to the report when \nusing the 'To' "
                                   "'Paste' button to enter a SPAM reporting address.\n"));
    preamble->Add(m_choicePreamble, 1, wxALL | wxEXPAND, 3);
    page->Add(new wxStaticLine(p), 0, wxEXPAND | wxALL, 4);

    // A horizontal sizer puts the abuse strings and the trusted relays side by side. It can join
    // the page before it has contents, since sizes are worked out only when the dialog is fitted.
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    page->Add(lists, 0, wxEXPAND);
    auto* abuse = AddBox(p, lists, _("Abuse strings to highlight:"), wxHORIZONTAL);
    // With wxLB_SINGLE at most one row is selected, and GetSelection returns wxNOT_FOUND when
    // there is none. The edit, delete and move handlers have to allow for that, as the buttons
    // stay enabled either way. The height of 90 matches the relay text beside it.
    m_listAbuse = new wxListBox(p, wxID_ANY, wxDefaultPosition, wxSize(-1, 90), 0, nullptr, wxLB_SINGLE);
    m_listAbuse->SetToolTip(_("Strings which will be highlighted in the WhoIs results field"));
    abuse->Add(m_listAbuse, 1, wxALL | wxEXPAND, 3);
    auto* abuseButtons = new wxBoxSizer(wxVERTICAL);
    m_buttonMoveUp = AddButton(p, abuseButtons, _("^"), _("Move highlighted string up"), wxID_ANY, wxBU_EXACTFIT);
    m_buttonMoveDown = AddButton(p, abuseButtons, _("v"), _("Move highlighted string down"), wxID_ANY, wxBU_EXACTFIT);
    abuse->Add(abuseButtons, 0);
    auto* abuseEdit = new wxBoxSizer(wxVERTICAL);
    m_buttonAddAbuse = AddButton(p, abuseEdit, _("Add"), _("Add another abuse string below currently selected line."));
    m_buttonEditAbuse = AddButton(p, abuseEdit, _("Edit"), _("Edit the selected abuse string."));
    m_buttonDeleteAbuse = AddButton(p, abuseEdit, _("Delete"), _("Delete the selected abuse string."));
    abuse->Add(abuseEdit, 0);
    // Built by hand and not with AddBox, because it needs proportion 1: AddBox gives 0, which
    // leaves the abuse box at its natural width while this one takes the rest of the row.
    auto* trusted = new wxStaticBoxSizer(new wxStaticBox(p, wxID_ANY, _("Trusted relays:")), wxVERTICAL);
    m_textTrustedRelays =
        new wxTextCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(180, 90), wxTE_MULTILINE);
    m_textTrustedRelays->SetToolTip(_("The networks of the mail servers you trust, one a line (192.0.2.0/24,\n"
                                      "2001:db8::/32). Private, loopback and link-local addresses are always trusted."));
    trusted->Add(m_textTrustedRelays, 1, wxALL | wxEXPAND, 3);
    lists->Add(trusted, 1, wxEXPAND | wxALL, 4);

    auto* iana = AddBox(p, page, _("IANA File "), wxHORIZONTAL);
    m_checkIanaDefault = AddCheck(p, iana, _("Make IANA default"),
                                  _("Restore IANA as the default after the proxy has been changed"));
    m_checkIanaDefault->SetValue(true);
    m_checkIanaStartup = AddCheck(p, iana, _("Auto-check for IANA updates at start up"),
                                  _("Check for update of IANA data file at each start-up"));
    // An empty text with proportion 1 takes the spare width and pushes the button to the right
    // edge.
    iana->Add(new wxStaticText(p, wxID_ANY, wxEmptyString), 1, wxALL, 3);
    m_buttonCheckNow = AddButton(p, iana, _("Check Now!"), _("Check for updates to IANA data now!"), ID_CHECK_IANA_NOW);

    auto* lookup = AddBox(p, page, _("Look up with"), wxHORIZONTAL);
    // The position is the meaning: index 0 asks RDAP first, index 1 uses WHOIS only. The texts are
    // translated, so code should compare the index and not the string. WXSIZEOF counts the array,
    // so an added entry is picked up by itself, but putting one in front would change what a
    // stored index selects.
    const wxString protocols[] = {_("RDAP first, WHOIS as fallback"), _("WHOIS only")};
    // No entry is selected here, so the selection has to be set before its index is used.
    m_choiceLookup = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, WXSIZEOF(protocols), protocols);
    m_choiceLookup->SetToolTip(_("Ask the registry's RDAP service first (once IANA's RDAP bootstrap files are "
                                 "downloaded),\nor always its WHOIS server"));
    lookup->Add(m_choiceLookup, 1, wxALL | wxEXPAND, 3);

    auto* url = AddBox(p, page, _("URL for IANA XML Data file"), wxHORIZONTAL);
    m_textIanaUrl = new wxTextCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_textIanaUrl->SetToolTip(_("URL for IANA data files"));
    url->Add(m_textIanaUrl, 1, wxALL | wxEXPAND, 3);

    auto* file = AddBox(p, page, _("Local IANA XML Data File"), wxHORIZONTAL);
    // Read-only for the user, who is offered the "..." button beside it to choose a file; code can
    // still change the text with SetValue.
    m_textIanaFile = new wxTextCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_textIanaFile->SetToolTip(_("Path to the local IANA data file"));
    file->Add(m_textIanaFile, 1, wxALL | wxEXPAND, 3);
    m_buttonIanaFile = AddButton(p, file, _("..."), _("Select an IANA data file - XML format"), wxID_ANY, wxBU_EXACTFIT);

    auto* path = AddBox(p, page, _("Local IANA XML Data file path:"), wxHORIZONTAL);
    m_staticIanaPath = new wxStaticText(p, wxID_ANY, wxEmptyString);
    path->Add(m_staticIanaPath, 1, wxALL | wxEXPAND, 3);

    // The panel takes ownership of the sizer, and with it of all the nested ones. This comes after
    // the last Add simply to close the page; the sizes are computed later by SetSizerAndFit in the
    // constructor.
    p->SetSizer(page);
    m_notebook->AddPage(p, _("Vardel"));
}

// Repeats one pattern for the two logs: a switch, a row with name, chooser and Clear button, a
// size line and a box for the path. The twin controls have separate members, so a change to one
// half usually needs its counterpart in the other.
void MyBaseDialogSrOptions::BuildLogPage()
{
    m_panelLog = new wxPanel(m_notebook, wxID_ANY);
    wxPanel* p = m_panelLog;
    auto* page = new wxBoxSizer(wxVERTICAL);

    auto* log = AddBox(p, page, _("Log file name"), wxVERTICAL);
    m_checkLog = AddCheck(p, log, _("Enable logging to File"), _("Enable logging of SPAM reports to a file"));
    // A horizontal row inside the vertical box: the name field has proportion 1 and stretches,
    // while the two buttons keep their own width.
    auto* logRow = new wxBoxSizer(wxHORIZONTAL);
    m_textLogName = new wxTextCtrl(p, wxID_ANY, wxEmptyString);
    m_textLogName->SetToolTip(_("Name and path to transaction the log file"));
    logRow->Add(m_textLogName, 1, wxALL | wxEXPAND, 3);
    m_buttonLogFile = AddButton(p, logRow, _("..."), _("Select a log file"), wxID_ANY, wxBU_EXACTFIT);
    m_buttonClearLog = AddButton(p, logRow, _("Clear"), _("Clear the log file"));
    log->Add(logRow, 0, wxEXPAND);
    // Only the caption is set here; a figure appears once code writes the whole label again,
    // caption included.
    m_staticLogSize = new wxStaticText(p, wxID_ANY, _("Size of Log file:"));
    log->Add(m_staticLogSize, 0, wxALL, 3);

    auto* logPath = AddBox(p, page, _("Log file path:"), wxHORIZONTAL);
    m_staticLogPath = new wxStaticText(p, wxID_ANY, wxEmptyString);
    m_staticLogPath->SetToolTip(_("Location of log file on this machine."));
    logPath->Add(m_staticLogPath, 1, wxALL | wxEXPAND, 3);

    auto* ipLog = AddBox(p, page, _("IP Log File"), wxVERTICAL);
    m_checkIpLog = AddCheck(p, ipLog, _("Enable logging of IP addresses to File"),
                            _("Enable logging of SPAM IP addresses to a file"));
    m_checkCsv = AddCheck(p, ipLog, _("Use CSV format for IP log"), _("Create the IP log in CSV format"));
    // The CSV format starts ticked although IP logging itself starts unticked, so the choice is in
    // place when logging is switched on.
    m_checkCsv->SetValue(true);
    auto* ipRow = new wxBoxSizer(wxHORIZONTAL);
    m_textIpLogName = new wxTextCtrl(p, wxID_ANY, wxEmptyString);
    m_textIpLogName->SetToolTip(_("Name and path to the IP log file"));
    ipRow->Add(m_textIpLogName, 1, wxALL | wxEXPAND, 3);
    m_buttonIpLogFile = AddButton(p, ipRow, _(" ..."), _("Select an iP log file"), wxID_ANY, wxBU_EXACTFIT);
    m_buttonClearIpLog = AddButton(p, ipRow, _("Clear"), _("Clear the log file"));
    ipLog->Add(ipRow, 0, wxEXPAND);
    m_staticIpLogSize = new wxStaticText(p, wxID_ANY, _("Size of IP Log file:"));
    ipLog->Add(m_staticIpLogSize, 0, wxALL, 3);

    auto* ipPath = AddBox(p, page, _("IP log file path:"), wxHORIZONTAL);
    m_staticIpLogPath = new wxStaticText(p, wxID_ANY, wxEmptyString);
    m_staticIpLogPath->SetToolTip(_("Location of IP log file on this machine."));
    ipPath->Add(m_staticIpLogPath, 1, wxALL | wxEXPAND, 3);

    p->SetSizer(page);
    m_notebook->AddPage(p, _("Log"));
}

// Arranges one color button for each kind of text, in one group for the message and one for the
// WhoIs results. Two buttons carry the same label, 'Email Address' Color, but are different
// members with different handlers, OnEmailColor and OnWhoisEmailColor.
void MyBaseDialogSrOptions::BuildColorsPage()
{
    m_panelColors = new wxPanel(m_notebook, wxID_ANY);
    wxPanel* p = m_panelColors;
    auto* page = new wxBoxSizer(wxVERTICAL);

    auto* message = AddBox(p, page, _("Colors for 'Message' box"), wxVERTICAL);
    // AddBox takes any sizer as its outer one, so this box sits inside the message box while both
    // windows have the page as their parent.
    auto* mode = AddBox(p, message, _("Select foreground or background coloring"), wxHORIZONTAL);
    // wxRB_GROUP starts a new group, and the next radio button joins it by not having the flag. A
    // third choice must be created after these two, also without the flag, or it could be ticked
    // along with one of them.
    m_radioForeground = new wxRadioButton(p, wxID_ANY, _("Foreground"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    mode->Add(m_radioForeground, 0, wxALL, 4);
    m_radioBackground = new wxRadioButton(p, wxID_ANY, _("Background"));
    mode->Add(m_radioBackground, 0, wxALL, 4);

    auto* messageGrid = new wxGridSizer(0, 2, 0, 0);
    m_buttonUrlColor = AddButton(p, messageGrid, _("URL Color"),
                                 _("Set the color for highlighting URLs in the body of the message"));
    m_buttonEmailColor = AddButton(p, messageGrid, _("'Email Address' Color"),
                                   _("Set the color for highlighting  e-mail addresses in the body of the message"));
    m_buttonRecvdColor = AddButton(p, messageGrid, _("'Received from' Color"),
                                   _("Set the color for highlighting  \"Received from:\" keywords in header lines"),
                                   ID_RECVD_COLOR);
    m_buttonUnknownColor =
        AddButton(p, messageGrid, _("'UnKnown' Color"),
                  _("Set the color for highlighting  e-mail addresses in the body of the 'Unknown' string"));
    m_buttonIpAddressColor = AddButton(p, messageGrid, _("'IP Address' Color"),
                                       _("Set the color for IP addresses in the body of the message"));
    m_buttonPrivateIpColor = AddButton(p, messageGrid, _("'Private IPs' Color"),
                                       _("Set the color for 'private' IP addresses in the body of the message"));
    // A disabled button sends no clicks, so the handler bound to it in the constructor stays idle
    // while it is greyed out.
    m_buttonPrivateIpColor->Enable(false);
    message->Add(messageGrid, 0, wxEXPAND | wxALL, 3);

    auto* whois = AddBox(p, page, _("Colors for 'WhoIs' results"), wxVERTICAL);
    auto* whoisGrid = new wxGridSizer(0, 2, 0, 0);
    m_buttonAbuseColor = AddButton(p, whoisGrid, _("'Abuse' Address Color"),
                                   _("Set the color for highlighting Abuse URLs in the results"));
    m_buttonWhoisEmailColor = AddButton(p, whoisGrid, _("'Email Address' Color"),
                                        _("Set the color for highlighting  e-mail addresses in the results"));
    m_buttonPostmasterColor = AddButton(p, whoisGrid, _("'Postmaster' Color"),
                                        _("Set the color for highlighting  \"Postmaster\" keywords in the results"));
    m_buttonHostmasterColor = AddButton(p, whoisGrid, _("'Hostmaster' Color"),
                                        _("Set the color for highlighting  \"Hostmaster\" keywords in the results"));
    m_buttonWhoisUrlColor = AddButton(p, whoisGrid, _("'WhoIs' URL Color"),
                                      _("Set the color for highlighting 'WhoIs' URLs in the body of the results"));
    m_buttonReferralColor = AddButton(p, whoisGrid, _("Referral URL Color"),
                                      _("Set the color for highlighting  Referral URLs in the body of the results"));
    // Six buttons and four empty texts make ten cells, which is five rows. A wxGridSizer gives all
    // its cells one size, so the two blank rows are as high as the button rows above.
    for (int i = 0; i < 4; ++i)
        whoisGrid->Add(new wxStaticText(p, wxID_ANY, wxEmptyString), 0, wxALL, 3);
    whois->Add(whoisGrid, 0, wxEXPAND | wxALL, 3);

    p->SetSizer(page);
    m_notebook->AddPage(p, _("Colors"));
}

// Gathers the settings for finding contacts and for writing to them. Unlike the color and log
// pages it has no control with a bound handler: its values stay in the controls until they are
// read.
void MyBaseDialogSrOptions::BuildPartiesPage()
{
    m_panelParties = new wxPanel(m_notebook, wxID_ANY);
    wxPanel* p = m_panelParties;
    auto* page = new wxBoxSizer(wxVERTICAL);

    auto* zone = AddBox(p, page, _("Abuse-contact DNS zone (asked after RDAP; empty: never asked)"), wxHORIZONTAL);
    // Starts empty, and empty is a meaningful value: by the box's label no zone is asked then.
    // Code has to test for it before it builds a DNS name from the text.
    m_textAbuseZone = new wxTextCtrl(p, wxID_ANY, wxEmptyString);
    m_textAbuseZone->SetToolTip(_("A DNS zone that publishes abuse addresses per network as TXT records.\n"
                                  "It is run by a third party, which learns every address you look up."));
    zone->Add(m_textAbuseZone, 1, wxALL | wxEXPAND, 3);

    auto* reports = AddBox(p, page, _("Reports to hosts and registrars"), wxVERTICAL);
    m_checkDefangUrls = AddCheck(p, reports, _("Write web addresses so they cannot be followed (hxxp, [.])"),
                                 _("The advertised site's address in the report's first line cannot be clicked by "
                                   "accident"));

    auto* caps = AddBox(p, page, _("Lookups per message"), wxVERTICAL);
    // Two rows of two cells, exactly filled by the two captions and the two spin controls. A
    // further limit needs a third row in the count.
    auto* grid = new wxFlexGridSizer(2, 2, 3, 8);
    grid->Add(new wxStaticText(p, wxID_ANY, _("Web sites looked up at the most:")), 0, wxALIGN_CENTER_VERTICAL);
    // The text argument is empty, so the number shown comes from the last argument, 20. The range
    // starts at 0, which allows no site at all to be looked up.
    m_spinSitesPerMessage = new wxSpinCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, 0, 1000, 20);
    m_spinSitesPerMessage->SetToolTip(_("The sites past this number are listed as not looked up"));
    grid->Add(m_spinSitesPerMessage);
    grid->Add(new wxStaticText(p, wxID_ANY, _("Questions to one registry's server at the most:")), 0,
              wxALIGN_CENTER_VERTICAL);
    // The range starts at 1 here, unlike the site limit above, so zero questions cannot be chosen;
    // the start value is 10.
    m_spinLookupsPerServer = new wxSpinCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            wxSP_ARROW_KEYS, 1, 1000, 10);
    m_spinLookupsPerServer->SetToolTip(_("Registries limit how often they may be asked"));
    grid->Add(m_spinLookupsPerServer);
    caps->Add(grid, 0, wxALL, 3);
    page->Add(new wxStaticText(p, wxID_ANY, _("The time-outs of the WhoIs window bound every DNS and web lookup.")),
              0, wxALL, 6);

    p->SetSizer(page);
    m_notebook->AddPage(p, _("Parties"));
}
