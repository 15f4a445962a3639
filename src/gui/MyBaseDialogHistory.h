///////////////////////////////////////////////////////////////////////////
// Report history window layout. This class only builds the controls and
// connects their events to virtual handlers; behaviour lives in HistoryDialog.
///////////////////////////////////////////////////////////////////////////
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Declares a dialog base class whose constructor creates the controls and whose protected virtual
// methods receive their events. A derived class overrides the methods it needs and reaches the
// controls through the protected pointers, which are set once this constructor has returned. A
// method left as it is calls Skip, which lets wxWidgets go on looking for another handler.
class ReportListCtrl;

enum
{
    ID_HISTORY_DIALOG = 1050,
    ID_HISTORY_SEARCH = 1051,
    ID_HISTORY_EXPORT_CSV = 1052,
    ID_HISTORY_SAVE_PNG = 1053
};

class MyBaseDialogHistory : public wxDialog
{
public:
    // Default arguments are evaluated at each call, so the title is translated with the locale in
    // force when the window is made.
    MyBaseDialogHistory(wxWindow* parent, wxWindowID id = ID_HISTORY_DIALOG,
                        const wxString& title = _("Norvex Report History"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(860, 560), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~MyBaseDialogHistory() override;

protected:
    // None of these pointers owns its window: wxWidgets destroys child windows with their parent,
    // so a derived class must not delete them.
    wxTextCtrl* m_textAddress = nullptr;
    wxTextCtrl* m_textNetwork = nullptr;
    wxTextCtrl* m_textContact = nullptr;
    wxDatePickerCtrl* m_dateFrom = nullptr;
    wxDatePickerCtrl* m_dateTo = nullptr;
    wxButton* m_buttonSearch = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxPanel* m_panelReports = nullptr;
    ReportListCtrl* m_listReports = nullptr;
    wxPanel* m_panelCharts = nullptr;
    wxChoice* m_choiceChart = nullptr;
    wxPanel* m_panelChart = nullptr;
    wxStaticText* m_staticCount = nullptr;
    wxButton* m_buttonExportCsv = nullptr;
    wxButton* m_buttonSavePng = nullptr;
    wxButton* m_buttonClose = nullptr;

    // Virtual event handlers, override them in your derived class
    virtual void OnSearch(wxCommandEvent& event) { event.Skip(); }
    virtual void OnColumnClick(wxListEvent& event) { event.Skip(); }
    virtual void OnChartChoice(wxCommandEvent& event) { event.Skip(); }
    // An override that does not call Skip has to create a wxPaintDC, on m_panelChart and not on
    // the dialog, since the event comes from that panel.
    virtual void OnPaintChart(wxPaintEvent& event) { event.Skip(); }
    virtual void OnExportCsv(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSavePng(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCloseButton(wxCommandEvent& event) { event.Skip(); }
};
