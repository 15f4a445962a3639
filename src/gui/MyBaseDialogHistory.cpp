///////////////////////////////////////////////////////////////////////////
// Report history window layout. This class only builds the controls and
// connects their events to virtual handlers; behaviour lives in HistoryDialog.
///////////////////////////////////////////////////////////////////////////
#include "gui/MyBaseDialogHistory.h"

#include "gui/DesignSize.h"
#include "gui/ReportListCtrl.h"

#include <wx/intl.h>

// Lays out a dialog with a search grid on top, a two-page notebook in the middle and a row of
// buttons below, then wires the controls to the On... methods. The controls are made first, the
// size is applied next and the events are bound last, so no handler can be reached from a
// half-built window. Each Bind names a virtual method, so the override in a derived class runs
// once that object exists. The member pointers only give later access; the windows belong to their
// parents.
MyBaseDialogHistory::MyBaseDialogHistory(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The 2 by 6 grid has exactly twelve cells: three label and field pairs, then two pairs, a
    // spacer and the button. With both counts fixed wxWidgets asserts on a thirteenth item, so a
    // further field needs a higher row count too.
    auto* search = new wxFlexGridSizer(2, 6, 4, 6);
    // Columns count from 0: the fields in 1, 3 and 5 share the spare width, while the labels in 0,
    // 2 and 4 keep their own.
    search->AddGrowableCol(1);
    search->AddGrowableCol(3);
    search->AddGrowableCol(5);
    const auto label = [this, search](const wxString& text) {
        search->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
    };
    label(_("Address:"));
    // Without wxTE_PROCESS_ENTER the control sends no wxEVT_TEXT_ENTER, and Enter would not start
    // a search.
    m_textAddress = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_textAddress->SetToolTip(_("Part of the relay's address, a contact or a recipient"));
    search->Add(m_textAddress, 1, wxEXPAND);
    label(_("Network:"));
    m_textNetwork = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_textNetwork->SetToolTip(_("Part of the network the lookup named"));
    search->Add(m_textNetwork, 1, wxEXPAND);
    label(_("Contact:"));
    m_textContact = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_textContact->SetToolTip(_("Part of an abuse contact"));
    search->Add(m_textContact, 1, wxEXPAND);
    label(_("From:"));
    // wxDP_ALLOWNONE lets the picker hold no date. GetValue is then an invalid wxDateTime, so test
    // IsValid before using it.
    m_dateFrom = new wxDatePickerCtrl(this, wxID_ANY, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    m_dateFrom->SetToolTip(_("The first day of the reports shown; empty: from the first report"));
    search->Add(m_dateFrom, 0, wxEXPAND);
    label(_("To:"));
    m_dateTo = new wxDatePickerCtrl(this, wxID_ANY, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                                    wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    m_dateTo->SetToolTip(_("The last day of the reports shown; empty: up to the last report"));
    search->Add(m_dateTo, 0, wxEXPAND);
    // Fills column 4, so that the button lands in column 5.
    search->AddSpacer(0);
    m_buttonSearch = new wxButton(this, ID_HISTORY_SEARCH, _("&Search"));
    m_buttonSearch->SetToolTip(_("Show the reports that match every field filled in"));
    search->Add(m_buttonSearch, 0, wxALIGN_RIGHT);
    top->Add(search, 0, wxALL | wxEXPAND, 8);

    m_notebook = new wxNotebook(this, wxID_ANY);
    // A page must be a child of the notebook, not of the dialog, before AddPage takes it.
    m_panelReports = new wxPanel(m_notebook, wxID_ANY);
    auto* reports = new wxBoxSizer(wxVERTICAL);
    m_listReports = new ReportListCtrl(m_panelReports, wxID_ANY);
    reports->Add(m_listReports, 1, wxALL | wxEXPAND, 4);
    m_panelReports->SetSizer(reports);
    m_notebook->AddPage(m_panelReports, _("Reports"), true);

    m_panelCharts = new wxPanel(m_notebook, wxID_ANY);
    auto* charts = new wxBoxSizer(wxVERTICAL);
    m_choiceChart = new wxChoice(m_panelCharts, wxID_ANY);
    m_choiceChart->SetToolTip(_("The chart to draw from the whole history"));
    charts->Add(m_choiceChart, 0, wxALL, 4);
    // wxFULL_REPAINT_ON_RESIZE invalidates the whole panel when its size changes; otherwise only
    // the newly exposed strip might be redrawn and a scaled chart would be left in pieces.
    m_panelChart = new wxPanel(m_panelCharts, wxID_ANY, wxDefaultPosition, wxSize(600, 300), wxFULL_REPAINT_ON_RESIZE);
    charts->Add(m_panelChart, 1, wxALL | wxEXPAND, 4);
    m_panelCharts->SetSizer(charts);
    m_notebook->AddPage(m_panelCharts, _("Charts"), false);
    top->Add(m_notebook, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_staticCount = new wxStaticText(this, wxID_ANY, wxEmptyString);
    buttons->Add(m_staticCount, 1, wxALIGN_CENTER_VERTICAL);
    m_buttonExportCsv = new wxButton(this, ID_HISTORY_EXPORT_CSV, _("Export &CSV..."));
    m_buttonExportCsv->SetToolTip(_("Save the reports shown as a CSV file"));
    buttons->Add(m_buttonExportCsv, 0, wxLEFT, 6);
    m_buttonSavePng = new wxButton(this, ID_HISTORY_SAVE_PNG, _("Save Chart as &PNG..."));
    m_buttonSavePng->SetToolTip(_("Save the chart chosen on the Charts page as a PNG picture"));
    buttons->Add(m_buttonSavePng, 0, wxLEFT, 6);
    // By default wxDialog itself acts on wxID_OK and wxID_CANCEL but not on wxID_CLOSE, so closing
    // from here rests on OnCloseButton.
    m_buttonClose = new wxButton(this, wxID_CLOSE, _("&Close"));
    buttons->Add(m_buttonClose, 0, wxLEFT, 6);
    top->Add(buttons, 0, wxALL | wxEXPAND, 8);

    // The constructor calls no SetSizer of its own, so this call is where the finished sizer is
    // handed over. Centring follows because it depends on the final size.
    ApplyDesignSize(this, top, size);
    Centre(wxBOTH);

    m_buttonSearch->Bind(wxEVT_BUTTON, &MyBaseDialogHistory::OnSearch, this);
    // Enter in a text field reaches the same handler as the button, so OnSearch cannot assume that
    // the event came from m_buttonSearch.
    for (wxTextCtrl* text : {m_textAddress, m_textNetwork, m_textContact})
        text->Bind(wxEVT_TEXT_ENTER, &MyBaseDialogHistory::OnSearch, this);
    m_listReports->Bind(wxEVT_LIST_COL_CLICK, &MyBaseDialogHistory::OnColumnClick, this);
    m_choiceChart->Bind(wxEVT_CHOICE, &MyBaseDialogHistory::OnChartChoice, this);
    m_panelChart->Bind(wxEVT_PAINT, &MyBaseDialogHistory::OnPaintChart, this);
    m_buttonExportCsv->Bind(wxEVT_BUTTON, &MyBaseDialogHistory::OnExportCsv, this);
    m_buttonSavePng->Bind(wxEVT_BUTTON, &MyBaseDialogHistory::OnSavePng, this);
    m_buttonClose->Bind(wxEVT_BUTTON, &MyBaseDialogHistory::OnCloseButton, this);
}

MyBaseDialogHistory::~MyBaseDialogHistory() = default;
