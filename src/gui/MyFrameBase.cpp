///////////////////////////////////////////////////////////////////////////
// Main window layout. This class only builds the controls and connects
// their events to virtual handlers; behaviour lives in MyFrame.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyFrameBase.h"

#include "frame/MessageCtrl.h"
#include "frame/QueueList.h"
#include "gui/AddButton.h"
#include "gui/DesignSize.h"

#include <wx/cshelp.h>
#include <wx/intl.h>
#include <wx/settings.h>

// Builds the main window in one pass: first the menus, then a panel whose controls are stacked top
// to bottom, then the sizers, the status bar and finally the event connections. Data does not flow
// through here; the constructor leaves a tree of widgets and fills the member pointers that a
// derived class works with afterwards. User actions reach virtual On... handlers, and OnUpdate...
// handlers decide how a control looks, so an override in the derived class takes effect without
// connecting anything again. The connections come last because they call Bind on, or read ids
// from, widgets that must already exist.
MyFrameBase::MyFrameBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    // System colours are read once, at construction. Nothing in this class reads them again, so a
    // later change of the desktop theme does not alter the values set here.
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION));

    // Menus
    m_menubar = new wxMenuBar(0);
    // Ownership moves upwards from here: a menu owns its items, the menu bar owns a menu after
    // Append, and the frame owns the bar after SetMenuBar. The members are borrowed pointers and
    // must not be deleted by hand.
    m_menuFile = new wxMenu();
    // The shortcut is joined on outside _(), so a translation cannot change it. wxWidgets takes
    // the text after the tab as the accelerator: "Open...\tCtrl-O" shows "Open..." and reacts to
    // Ctrl-O. _() looks the text up now, so the locale must be set before this window is made. The
    // last argument is the help text, which wxFrame shows in the first status bar field while the
    // item is highlighted.
    m_menuItemOpen = m_menuFile->Append(wxID_OPEN, _("Open...") + "\tCtrl-O",
                                        _("Put the messages of mail files (.eml, mbox) into the queue"));
    // wxID_ANY makes wxWidgets choose an id at run time. The Bind calls below therefore read it
    // back with GetId(); a number written by hand would not match.
    m_menuItemOpenFolder = m_menuFile->Append(wxID_ANY, _("Open Folder..."),
                                              _("Put the messages of a Maildir or a folder of .eml files into the queue"));
    m_menuFile->AppendSeparator();
    m_menuItemFind = m_menuFile->Append(ID_MENU_FIND, _("Find") + "\tF3", _("Find a string in the Message field"));
    m_menuItemFindReplace = m_menuFile->Append(wxID_ANY, _("Find & Replace") + "\tF4",
                                               _("Find and replace a string in the Message field"));
    m_menuFile->AppendSeparator();
    // The Send button further down has this same id. Both end in OnSend, yet through separate
    // connections, because a menu item sends wxEVT_MENU and a button sends wxEVT_BUTTON.
    m_menuItemSend = m_menuFile->Append(ID_SEND, _("Send") + "\tAlt-S", _("Send the report"));
    m_menuItemMunge = m_menuFile->Append(ID_MUNGE, _("Munge") + "\tAlt-M", _("\"Munge\" the message"));
    m_menuItemSaveReport = m_menuFile->Append(ID_SAVE_REPORT, _("Save Report as .eml...") + "\tCtrl-S",
                                              _("Write the report as it would be sent to a file"));
    m_menuItemHandOver = m_menuFile->Append(ID_HAND_OVER, _("Hand to My Mail Program...") + "\tCtrl-E",
                                            _("Open the report in the desktop's mail program, to send it from there"));
    m_menuFile->AppendSeparator();
    m_menuItemHistory = m_menuFile->Append(ID_MENU_HISTORY, _("Report History...") + "\tCtrl-H",
                                           _("Search, export and chart the reports sent"));
    m_menuFile->AppendSeparator();
    // A stock id instead of one from the header's enum: wxWidgets recognises it and, on macOS,
    // moves the item to the application menu.
    m_menuItemExit = m_menuFile->Append(wxID_EXIT, _("Exit") + "\tAlt-F4", _("Exit Norvex"));
    m_menubar->Append(m_menuFile, _("File"));

    m_menuOptions = new wxMenu();
    m_menuItemOptions = m_menuOptions->Append(wxID_ANY, _("Vardel"), _("Set options"));
    m_menuItemWhoIsLookup = m_menuOptions->Append(wxID_ANY, _("WhoIs Lookup"));
    m_menuItemFontMain = m_menuOptions->Append(wxID_ANY, _("Set Font - Vardel"));
    m_menuItemFontWhoIs = m_menuOptions->Append(wxID_ANY, _("Set Font - WhoIs"));
    m_menuOptions->AppendSeparator();
    // The item starts unticked, so code that restores a saved setting has to call Check() itself.
    // wxWidgets flips the tick before it sends the event, which means OnTooltips sees the new
    // state.
    m_menuItemTooltips = m_menuOptions->AppendCheckItem(wxID_ANY, _("Tooltips enabled"));
    m_menuOptions->AppendSeparator();
    m_menuItemClearLog = m_menuOptions->Append(ID_MENU_CLEAR_LOG, _("Clear Log file"));
    m_menuItemClearIpLog = m_menuOptions->Append(ID_MENU_CLEAR_IPLOG, _("Clear IP Log file"));
    m_menubar->Append(m_menuOptions, _("Options"));

    m_menuHelp = new wxMenu();
    m_menuItemHelp = m_menuHelp->Append(wxID_HELP, _("Norvex Help") + "\tF1");
    m_menuItemCheckUpdates = m_menuHelp->Append(wxID_ANY, _("Check for updates"),
                                                _("Check if a more recent version is available."));
    m_menuItemAbout = m_menuHelp->Append(wxID_ABOUT, _("About"), _("Display the About box"));
    m_menubar->Append(m_menuHelp, _("Help"));
    SetMenuBar(m_menubar);

    // Controls
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Set before the child controls are created, because a control picks up a colour set on its
    // parent, if its class inherits colours at all, when it is created.
    m_panel->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    // This sizer holds the numbered sections from top to bottom. Sections added with proportion 0
    // keep their natural height; only the workspace (5) and the log (2) stretch. With 700 pixels
    // to share, they get 500 and 200, as long as their minimum sizes allow it.
    auto* stack = new wxBoxSizer(wxVERTICAL);

    // 1: From
    auto* fromBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("From")), wxHORIZONTAL);
    // Controls inside a labelled box are children of the wxStaticBox, not of the panel. Parent and
    // sizer have to agree: a control placed in this sizer but parented to the panel would be a
    // sibling of the box, and could be drawn or clicked wrongly on some platforms.
    wxWindow* fromParent = fromBox->GetStaticBox();
    // wxCB_SORT keeps the entries in alphabetical order, so an index is not the order of insertion
    // and can shift when an entry is added. With "B" present at 0, adding "A" moves "B" to 1. Look
    // entries up by text, or use the index that Append returns at once.
    m_choiceFrom = new wxChoice(fromParent, ID_CHOICE_FROM, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_SORT);
    m_choiceFrom->SetToolTip(_("Select a 'Sender' configuration. Use the 'Edit' buttons to add or modify configurations."));
    // The list and the address label share the width left over by the buttons as 2 to 3: 500
    // pixels become 200 and 300.
    fromBox->Add(m_choiceFrom, 2, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_staticFromAddress = new wxStaticText(fromParent, ID_FROM_ADDRESS_LABEL, wxEmptyString);
    fromBox->Add(m_staticFromAddress, 3, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // AddButton receives both the parent and the sizer, so no separate Add call follows it. The
    // same pattern is used for the other buttons below; keep the two arguments matched, as with
    // fromParent and fromBox here.
    m_buttonNewSender = AddButton(fromParent, fromBox, ID_NEW_SENDER, _("New"), _("Create a new 'From' entry"));
    m_buttonEditSender = AddButton(fromParent, fromBox, ID_EDIT_SENDER, _("Edit"), _("Edit the current 'From' entry"));
    m_buttonDeleteSender = AddButton(fromParent, fromBox, wxID_ANY, _("Delete"), _("Delete the currently selected Sender"));
    stack->Add(fromBox, 0, wxALL | wxEXPAND, 5);

    // 2: To and Abuse Address, then the recipient buttons
    auto* recipients = new wxBoxSizer(wxVERTICAL);
    // To and Abuse Address have proportion 1 each and so split this row in equal halves. The row
    // and the buttons beneath it are grouped in the recipients sizer, which enters the stack as a
    // single section.
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    auto* toBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("To")), wxHORIZONTAL);
    m_textTo = new wxTextCtrl(toBox->GetStaticBox(), ID_TEXT_TO, wxEmptyString);
    m_textTo->SetToolTip(_("Intended message recipient"));
    toBox->Add(m_textTo, 1, wxALL | wxEXPAND, 5);
    boxes->Add(toBox, 1, wxALL | wxEXPAND, 5);
    auto* abuseBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("Abuse Address")), wxHORIZONTAL);
    // Created before the text field, so it comes first in the tab order too: wxWidgets moves the
    // focus through siblings in the order in which they were created.
    m_buttonPut = AddButton(abuseBox->GetStaticBox(), abuseBox, ID_PUT, _("Put"),
                            _("Paste the selected address to 'To:' line"));
    m_textAbuseAddress = new wxTextCtrl(abuseBox->GetStaticBox(), ID_TEXT_ABUSE_ADDRESS, wxEmptyString);
    m_textAbuseAddress->SetToolTip(_("Text to paste to 'To:' field"));
    abuseBox->Add(m_textAbuseAddress, 1, wxALL | wxEXPAND, 5);
    boxes->Add(abuseBox, 1, wxALL | wxEXPAND, 5);
    recipients->Add(boxes, 0, wxEXPAND, 0);

    auto* toButtons = new wxBoxSizer(wxHORIZONTAL);
    m_buttonClearTo = AddButton(m_panel, toButtons, ID_CLEAR_TO, _("Clear"), _("Clear the 'To:' field"));
    m_buttonPasteTo = AddButton(m_panel, toButtons, ID_PASTE_TO, _("Paste"),
                                _("Paste text from the clipboard to the 'To:' field"));
    m_buttonAbuseAt = AddButton(m_panel, toButtons, wxID_ANY, _("abuse@"),
                                _("Paste the phrase 'abuse@' to the To: field"));
    m_buttonPostmasterAt = AddButton(m_panel, toButtons, wxID_ANY, _("postmaster@"),
                                     _("Paste the phrase 'postmaster@' to the To: field"));
    // This spacer and the one after the Mail Program button take equal shares of the free width,
    // which keeps the shape list and the three buttons after it together, centred in the space
    // right of the recipient buttons.
    toButtons->AddStretchSpacer();
    const wxString asShapes[] = {_("Text inline"), _("ARF"), _("Message attached"), _("Headers only")};
    // The 4 must equal the number of strings in asShapes, since wxChoice reads exactly that many.
    // The array order also fixes the selection index, from 0 for "Text inline" to 3 for "Headers
    // only", so a new shape is best added at the end and the count raised with it.
    m_choiceShape = new wxChoice(m_panel, ID_CHOICE_SHAPE, wxDefaultPosition, wxDefaultSize, 4, asShapes);
    // Without this the list would start with no selection and GetSelection() would return
    // wxNOT_FOUND. SetSelection sends no wxEVT_CHOICE, so OnShapeChosen runs only for a choice
    // made by the user.
    m_choiceShape->SetSelection(0);
    m_choiceShape->SetToolTip(_("The report's shape for this recipient: the message inline after your preamble, "
                                "the Abuse Reporting Format machines read, the message attached whole, or its "
                                "headers only. The shape last used for a recipient's domain is offered again."));
    toButtons->Add(m_choiceShape, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_buttonSend = AddButton(m_panel, toButtons, ID_SEND, _("&Send"), _("Send the prepared message"));
    // If the named face is not installed, wxWidgets substitutes another font, so the width of the
    // button can differ between systems; the sizer absorbs the difference.
    m_buttonSend->SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    m_buttonSaveReport = AddButton(m_panel, toButtons, ID_SAVE_REPORT, _("Save .eml..."),
                                   _("Write the report as it would be sent to a file"));
    m_buttonHandOver = AddButton(m_panel, toButtons, ID_HAND_OVER, _("Mail Program..."),
                                 _("Open the report in your own mail program, to send it from there"));
    toButtons->AddStretchSpacer();
    recipients->Add(toButtons, 0, wxEXPAND, 0);
    stack->Add(recipients, 0, wxALL | wxEXPAND, 5);

    // 3: Subject
    auto* subjectBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("Subject")), wxHORIZONTAL);
    wxWindow* subjectParent = subjectBox->GetStaticBox();
    m_choiceSubject = new wxChoice(subjectParent, wxID_ANY);
    m_choiceSubject->SetToolTip(_("Select one of the prepared subject lines"));
    subjectBox->Add(m_choiceSubject, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_buttonNewSubject = AddButton(subjectParent, subjectBox, wxID_ANY, _("New"), _("Create a new 'Subject' entry."));
    m_buttonEditSubject = AddButton(subjectParent, subjectBox, wxID_ANY, _("Edit"), _("Edit the current 'Subject' entry."));
    m_buttonDeleteSubject = AddButton(subjectParent, subjectBox, wxID_ANY, _("Delete"), _("Delete the current 'Subject' entry."));
    stack->Add(subjectBox, 0, wxALL | wxEXPAND, 5);

    // 4: Message Preamble
    auto* preambleBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("Message Preamble")), wxHORIZONTAL);
    wxWindow* preambleParent = preambleBox->GetStaticBox();
    m_choicePreamble = new wxChoice(preambleParent, wxID_ANY);
    preambleBox->Add(m_choicePreamble, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_buttonNewPreamble = AddButton(preambleParent, preambleBox, wxID_ANY, _("New"), _("Create a new 'Preamble' entry."));
    m_buttonEditPreamble = AddButton(preambleParent, preambleBox, wxID_ANY, _("Edit"), _("Edit the current 'Preamble' entry."));
    m_buttonDeletePreamble = AddButton(preambleParent, preambleBox, wxID_ANY, _("Delete"), _("Delete the current 'Preamble' entry."));
    stack->Add(preambleBox, 0, wxALL | wxEXPAND, 5);

    // 5: Message
    auto* messageBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, ID_MESSAGE_BOX, _("Message")), wxVERTICAL);
    wxWindow* messageParent = messageBox->GetStaticBox();
    auto* messageButtons = new wxBoxSizer(wxHORIZONTAL);
    m_buttonClearMessage = AddButton(messageParent, messageButtons, wxID_ANY, _(" Clear "), _("Clear the 'Message' field"));
    m_buttonPasteMsg = AddButton(messageParent, messageButtons, ID_PASTE_MSG, _("Paste"),
                                 _("Paste text from the clipboard to the 'Message' field"));
    // Makes this the window's default button, the one Enter presses when the focused control does
    // not use the key itself. A window has one default button, so a later SetDefault elsewhere
    // would replace it.
    m_buttonPasteMsg->SetDefault();
    m_buttonPasteMsg->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    m_buttonMunge = AddButton(messageParent, messageButtons, ID_MUNGE, _("&Munge"),
                              _("Replace addresse's address with **DELETED**"));
    // The mnemonic is the "u" because "&Munge" already takes the "M". The line break in the label
    // gives a two-line button and keeps the row narrow.
    m_buttonMungeSelected = AddButton(messageParent, messageButtons, wxID_ANY, _("M&unge\nSelected"),
                                      _("Munge the selected text"));
    m_buttonWhoIsIp = AddButton(messageParent, messageButtons, ID_WHOIS_IP, _("&WhoIs\nIP"),
                                _("Invoke Whois on the highlighted IP"));
    m_buttonParties = AddButton(messageParent, messageButtons, ID_PARTIES, _("Pa&rties"),
                                _("Who can stop this spam: the relay's network, the advertised sites' hosts and "
                                  "registrars"));
    // Equal stretch on both sides of the Stop button: it floats between the group on the left and
    // Exit, which is pushed to the right edge.
    messageButtons->AddStretchSpacer();
    m_buttonStopWhoIs = AddButton(messageParent, messageButtons, wxID_ANY, _("&Stop WhoIs\nLookup"),
                                  _("Stop the WhoIs Lookup"));
    // Context help, separate from the tooltip. wxWidgets stores this text in the current
    // wxHelpProvider and not in the button, so a provider has to be installed before this window
    // is built.
    m_buttonStopWhoIs->SetHelpText(_("Stop the WhoIs Lookup"));
    messageButtons->AddStretchSpacer();
    m_buttonExit = AddButton(messageParent, messageButtons, wxID_EXIT, _("Exit"), _("Exit the program"));
    messageBox->Add(messageButtons, 0, wxEXPAND, 0);
    m_textMessage = new MessageCtrl(messageParent, ID_MESSAGE_FIELD);
    // Proportion 1 in a vertical sizer gives the text field all the height that the button row
    // leaves.
    messageBox->Add(m_textMessage, 1, wxALL | wxEXPAND, 5);

    // 5b: the queue of messages, beside the Message field
    auto* queueBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, _("Queue")), wxVERTICAL);
    wxWindow* queueParent = queueBox->GetStaticBox();
    auto* queueButtons = new wxBoxSizer(wxHORIZONTAL);
    m_buttonSkipRows = AddButton(queueParent, queueButtons, wxID_ANY, _("S&kip"),
                                 _("Leave the selected messages unreported"));
    m_buttonRemoveRows = AddButton(queueParent, queueButtons, wxID_ANY, _("&Remove"),
                                   _("Take the selected messages out of the queue"));
    m_buttonLookUpAll = AddButton(queueParent, queueButtons, wxID_ANY, _("&Look Up\nAll"),
                                  _("Find the abuse contact of every new message's relay"));
    m_buttonSendAll = AddButton(queueParent, queueButtons, wxID_ANY, _("Send All\nLooked Up"),
                                _("Send a report for every looked-up message, one after another"));
    queueButtons->AddStretchSpacer();
    m_buttonStopReading = AddButton(queueParent, queueButtons, wxID_ANY, _("Stop"),
                                    _("Stop reading mailboxes, looking up and sending the queue"));
    queueBox->Add(queueButtons, 0, wxEXPAND, 0);
    m_listQueue = new QueueList(queueParent, ID_QUEUE_LIST);
    queueBox->Add(m_listQueue, 1, wxALL | wxEXPAND, 5);

    auto* workspace = new wxBoxSizer(wxHORIZONTAL);
    // Queue and message share the width as 2 to 3, so 1000 pixels give about 400 and 600. The gap
    // between them comes from the right border of 5 on the queue alone.
    workspace->Add(queueBox, 2, wxRIGHT | wxEXPAND, 5);
    workspace->Add(messageBox, 3, wxEXPAND, 0);
    stack->Add(workspace, 5, wxALL | wxEXPAND, 5);

    // 6: Report Log inside an unlabelled box
    auto* outerLogBox = new wxStaticBoxSizer(new wxStaticBox(m_panel, wxID_ANY, wxEmptyString), wxVERTICAL);
    // The inner box is a child of the outer box and the log field a child of the inner one, so the
    // chain of parents follows the nesting of the sizers.
    auto* logBox = new wxStaticBoxSizer(new wxStaticBox(outerLogBox->GetStaticBox(), wxID_ANY, _("Report Log")),
                                        wxVERTICAL);
    // wxTE_READONLY blocks only typing by the user; the program can still add text with
    // AppendText.
    m_textReportLog = new wxTextCtrl(logBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    m_textReportLog->SetToolTip(_("Status and progress messages"));
    logBox->Add(m_textReportLog, 1, wxALL | wxEXPAND, 5);
    outerLogBox->Add(logBox, 1, wxALL | wxEXPAND, 5);
    stack->Add(outerLogBox, 2, wxALL | wxEXPAND, 5);

    // From here the panel owns the stack sizer and all sizers nested in it, and deletes them with
    // itself. The local pointers above need no clean-up.
    m_panel->SetSizer(stack);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_panel, 1, wxEXPAND, 0);
    SetSizer(frameSizer);

    // The third field counts the queue's rows.
    m_statusBar = CreateStatusBar(3, wxSTB_SIZEGRIP, wxID_ANY, "status_line");
    // Negative widths are proportions, not pixels: -3, -2, -2 divide 700 pixels into 300, 200 and
    // 200. The number of entries has to match the field count given to CreateStatusBar and
    // SetStatusWidths.
    const int kStatusWidths[] = {-3, -2, -2};
    m_statusBar->SetStatusWidths(3, kStatusWidths);
    // Called once the sizers, the panel and the status bar are in place, so that it gets the
    // complete window.
    KeepLayoutInSight(this);

    // Connect events
    Bind(wxEVT_IDLE, &MyFrameBase::OnIdle, this);
    Bind(wxEVT_MENU, &MyFrameBase::OnOpen, this, m_menuItemOpen->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnOpenFolder, this, m_menuItemOpenFolder->GetId());
    m_listQueue->Bind(wxEVT_LIST_ITEM_SELECTED, &MyFrameBase::OnQueueRowSelected, this);
    m_buttonSkipRows->Bind(wxEVT_BUTTON, &MyFrameBase::OnSkipRows, this);
    // wxWidgets sends update events again and again, mostly in idle time, to ask whether a control
    // should be enabled. Such handlers should be quick and answer through event.Enable().
    m_buttonSkipRows->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateSkipRows, this);
    m_buttonRemoveRows->Bind(wxEVT_BUTTON, &MyFrameBase::OnRemoveRows, this);
    m_buttonRemoveRows->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateRemoveRows, this);
    m_buttonLookUpAll->Bind(wxEVT_BUTTON, &MyFrameBase::OnLookUpAll, this);
    m_buttonLookUpAll->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateLookUpAll, this);
    m_buttonSendAll->Bind(wxEVT_BUTTON, &MyFrameBase::OnSendAllLookedUp, this);
    m_buttonSendAll->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateSendAllLookedUp, this);
    m_buttonStopReading->Bind(wxEVT_BUTTON, &MyFrameBase::OnStopReading, this);
    m_buttonStopReading->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateStopReading, this);
    Bind(wxEVT_MENU, &MyFrameBase::OnFind, this, m_menuItemFind->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnFindReplace, this, m_menuItemFindReplace->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnSend, this, m_menuItemSend->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnMunge, this, m_menuItemMunge->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnHistory, this, m_menuItemHistory->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnOptions, this, m_menuItemOptions->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnWhoIsLookup, this, m_menuItemWhoIsLookup->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnSetFontMain, this, m_menuItemFontMain->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnSetFontWhoIs, this, m_menuItemFontWhoIs->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnTooltips, this, m_menuItemTooltips->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnClearLog, this, m_menuItemClearLog->GetId());
    Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateClearLog, this, m_menuItemClearLog->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnClearIpLog, this, m_menuItemClearIpLog->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnHelp, this, m_menuItemHelp->GetId());
    Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateHelp, this, m_menuItemHelp->GetId());
    Bind(wxEVT_MENU, &MyFrameBase::OnCheckForUpdates, this, m_menuItemCheckUpdates->GetId());
    m_buttonNewSender->Bind(wxEVT_BUTTON, &MyFrameBase::OnNewSender, this);
    m_buttonNewSender->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateNewSender, this);
    m_buttonEditSender->Bind(wxEVT_BUTTON, &MyFrameBase::OnEditSender, this);
    m_buttonEditSender->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateEditSender, this);
    m_buttonDeleteSender->Bind(wxEVT_BUTTON, &MyFrameBase::OnDeleteSender, this);
    m_buttonDeleteSender->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateDeleteSender, this);
    m_buttonPut->Bind(wxEVT_BUTTON, &MyFrameBase::OnPutAbuseAddress, this);
    m_buttonPut->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdatePutAbuseAddress, this);
    m_buttonClearTo->Bind(wxEVT_BUTTON, &MyFrameBase::OnClearTo, this);
    m_buttonClearTo->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateClearTo, this);
    m_buttonPasteTo->Bind(wxEVT_BUTTON, &MyFrameBase::OnPasteRecipient, this);
    m_buttonPasteTo->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdatePasteRecipient, this);
    m_buttonAbuseAt->Bind(wxEVT_BUTTON, &MyFrameBase::OnAbuseAt, this);
    m_buttonAbuseAt->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateAbuseAt, this);
    m_buttonPostmasterAt->Bind(wxEVT_BUTTON, &MyFrameBase::OnPostmasterAt, this);
    m_buttonPostmasterAt->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdatePostmasterAt, this);
    m_buttonSend->Bind(wxEVT_BUTTON, &MyFrameBase::OnSend, this);
    m_buttonSend->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateSend, this);
    // SetValue on the To field also sends wxEVT_TEXT and so reaches OnToChanged, not just typing.
    // Code that must change the text silently can use ChangeValue.
    m_textTo->Bind(wxEVT_TEXT, &MyFrameBase::OnToChanged, this);
    m_choiceShape->Bind(wxEVT_CHOICE, &MyFrameBase::OnShapeChosen, this);
    Bind(wxEVT_MENU, &MyFrameBase::OnSaveReport, this, ID_SAVE_REPORT);
    // Bound on the frame by id, not on the button. The menu item and the button share
    // ID_SAVE_REPORT, and update events travel up from the button to the frame, so this single
    // connection serves both. The click still needs two connections, as the event types differ.
    // ID_HAND_OVER below works in the same way.
    Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateSaveReport, this, ID_SAVE_REPORT);
    m_buttonSaveReport->Bind(wxEVT_BUTTON, &MyFrameBase::OnSaveReport, this);
    Bind(wxEVT_MENU, &MyFrameBase::OnHandOver, this, ID_HAND_OVER);
    Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateHandOver, this, ID_HAND_OVER);
    m_buttonHandOver->Bind(wxEVT_BUTTON, &MyFrameBase::OnHandOver, this);
    m_buttonNewSubject->Bind(wxEVT_BUTTON, &MyFrameBase::OnNewSubject, this);
    m_buttonNewSubject->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateNewSubject, this);
    m_buttonEditSubject->Bind(wxEVT_BUTTON, &MyFrameBase::OnEditSubject, this);
    m_buttonEditSubject->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateEditSubject, this);
    m_buttonDeleteSubject->Bind(wxEVT_BUTTON, &MyFrameBase::OnDeleteSubject, this);
    m_buttonDeleteSubject->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateDeleteSubject, this);
    m_buttonNewPreamble->Bind(wxEVT_BUTTON, &MyFrameBase::OnNewPreamble, this);
    m_buttonNewPreamble->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateNewPreamble, this);
    m_buttonEditPreamble->Bind(wxEVT_BUTTON, &MyFrameBase::OnEditPreamble, this);
    m_buttonEditPreamble->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateEditPreamble, this);
    m_buttonDeletePreamble->Bind(wxEVT_BUTTON, &MyFrameBase::OnDeletePreamble, this);
    m_buttonDeletePreamble->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateDeletePreamble, this);
    m_buttonClearMessage->Bind(wxEVT_BUTTON, &MyFrameBase::OnClearMessage, this);
    m_buttonClearMessage->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateClearMessage, this);
    m_buttonPasteMsg->Bind(wxEVT_BUTTON, &MyFrameBase::OnPasteMsg, this);
    m_buttonPasteMsg->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdatePasteMsg, this);
    m_buttonMunge->Bind(wxEVT_BUTTON, &MyFrameBase::OnMunge, this);
    m_buttonMunge->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateMunge, this);
    m_buttonMungeSelected->Bind(wxEVT_BUTTON, &MyFrameBase::OnMungeSelected, this);
    m_buttonMungeSelected->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateMungeSelected, this);
    m_buttonWhoIsIp->Bind(wxEVT_BUTTON, &MyFrameBase::OnWhoIsIp, this);
    m_buttonWhoIsIp->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateWhoIsIp, this);
    m_buttonParties->Bind(wxEVT_BUTTON, &MyFrameBase::OnParties, this);
    m_buttonParties->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateParties, this);
    m_buttonStopWhoIs->Bind(wxEVT_BUTTON, &MyFrameBase::OnStopWhoIs, this);
    m_buttonStopWhoIs->Bind(wxEVT_UPDATE_UI, &MyFrameBase::OnUpdateStopWhoIs, this);
    m_buttonExit->Bind(wxEVT_BUTTON, &MyFrameBase::OnExit, this);
}

// Nothing to release by hand: wxWidgets destroys the child windows, menus and sizers with the
// frame. The handlers need no Unbind, because the frame that receives the events goes away
// together with the widgets that send them.
MyFrameBase::~MyFrameBase() = default;
