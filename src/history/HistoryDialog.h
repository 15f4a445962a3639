// The report history window: the reports found by address, network, contact
// and dates in a sortable list, exported as CSV, and charts of the whole
// history drawn in the window and saved as PNG. It is given the history it
// shows and reaches nothing else.
#pragma once

#include "core/history/ReportHistory.h"
#include "gui/MyBaseDialogHistory.h"
#include "history/BarChart.h"

#include <optional>
#include <vector>

class HistoryDialog : public MyBaseDialogHistory
{
    friend class HistoryDialogPeer;

public:
    HistoryDialog(wxWindow* parent, ReportHistory& history);

    // Runs the search in the fields again (after a report was recorded).
    void ShowReports();
    const std::vector<HistoryReport>& Reports() const { return m_reports; }
    // The chart chosen on the Charts page, counted now.
    BarChart ChosenChart();

protected:
    void OnSearch(wxCommandEvent& event) override;
    void OnColumnClick(wxListEvent& event) override;
    void OnChartChoice(wxCommandEvent& event) override;
    void OnPaintChart(wxPaintEvent& event) override;
    void OnExportCsv(wxCommandEvent& event) override;
    void OnSavePng(wxCommandEvent& event) override;
    void OnCloseButton(wxCommandEvent& event) override;

private:
    HistoryFilter FilterOfFields() const;
    wxString CellText(long iRow, long iColumn) const;
    // A path chosen in a save box; empty when the user cancelled.
    wxString AskSavePath(const wxString& wsTitle, const wxString& wsName, const wxString& wsWildcard);
    void SayError(const wxString& wsText);

    ReportHistory& m_history;
    std::vector<HistoryReport> m_reports;
    // The chart shown, counted again only when the choice or the history
    // changed, not at each paint.
    const BarChart& ShownChart();
    BarChart m_chart;
    std::optional<int> m_iChartCounted; // the choice m_chart was counted for
    HistorySort m_sort = HistorySort::Time;
    bool m_bDescending = true;
};
