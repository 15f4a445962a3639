// A report-style list that holds no rows of its own: the text of each cell
// is asked for when it is drawn, so a list of any length costs nothing.
#pragma once

#include <wx/listctrl.h>

#include <functional>

class ReportListCtrl : public wxListCtrl
{
public:
    using CellText = std::function<wxString(long iRow, long iColumn)>;

    ReportListCtrl(wxWindow* parent, wxWindowID id)
        : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES)
    {
    }
    void SetCellText(CellText cellText) { m_cellText = std::move(cellText); }

protected:
    wxString OnGetItemText(long iRow, long iColumn) const override
    {
        return m_cellText ? m_cellText(iRow, iColumn) : wxString();
    }

private:
    CellText m_cellText;
};
