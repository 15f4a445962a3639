/*
 * Searches the report history by the dialog's fields and shows the result as a list and as charts.
 * ShowReports is the hub: the constructor, the search button and a column click all go through it,
 * and it replaces m_reports, which the virtual list reads cell by cell through CellText and the
 * CSV export writes out. Charts are counted from the history itself, not from m_reports;
 * ShownChart keeps the last one in m_chart until the choice changes or ShowReports drops it.
 * Painting and saving as PNG both use that kept chart.
 */
#include "history/HistoryDialog.h"

#include "gui/ChosenFile.h"
#include "gui/ReportListCtrl.h"
#include "history/BarChart.h"

#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/graphics.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include <memory>
#include <optional>
#include <sstream>

namespace
{
// One list column; its place in kColumns is the column number that CellText and OnColumnClick work
// with.
struct Column
{
    const char* title;
    int iWidth;
    std::optional<HistorySort> sort; // none: the column does not sort
};

// The order has to match the cases in CellText. wxTRANSLATE only marks the titles for translation;
// the constructor looks them up when it adds the columns.
const Column kColumns[] = {
    {wxTRANSLATE("Time"), 150, HistorySort::Time},       {wxTRANSLATE("Number"), 80, HistorySort::Number},
    {wxTRANSLATE("Relay"), 120, HistorySort::Relay},     {wxTRANSLATE("Network"), 200, HistorySort::Network},
    {wxTRANSLATE("Contacts"), 170, std::nullopt},        {wxTRANSLATE("Subject"), 160, HistorySort::Subject},
    {wxTRANSLATE("Outcome"), 90, HistorySort::Outcome},  {wxTRANSLATE("Server's reply"), 220, std::nullopt},
};

// The values are positions in m_choiceChart, so they follow the order in which the constructor
// appends the entries.
enum ChartChoice
{
    CHART_PER_MONTH,
    CHART_NETWORKS,
    CHART_CONTACTS
};

wxString Joined(const std::vector<std::string>& items)
{
    wxString wsJoined;
    for (const std::string& item : items)
        wsJoined += (wsJoined.empty() ? "" : ", ") + wxString::FromUTF8(item);
    return wsJoined;
}

// The first second of the picked day, local time; 0 when none is picked.
std::int64_t DayStart(const wxDatePickerCtrl& picker)
{
    const wxDateTime day = picker.GetValue();
    // ResetTime changes the object it is called on, so it works on a copy of the const day.
    return day.IsValid() ? static_cast<std::int64_t>(wxDateTime(day).ResetTime().GetTicks()) : 0;
}
} // namespace

HistoryDialog::HistoryDialog(wxWindow* parent, ReportHistory& history)
    : MyBaseDialogHistory(parent), m_history(history)
{
    for (size_t i = 0; i < WXSIZEOF(kColumns); ++i)
        m_listReports->AppendColumn(wxGetTranslation(kColumns[i].title), wxLIST_FORMAT_LEFT, kColumns[i].iWidth);
    // The list keeps this callback and calls it while drawing, so it has to be set before
    // ShowReports gives the list rows.
    m_listReports->SetCellText([this](long iRow, long iColumn) { return CellText(iRow, iColumn); });
    m_choiceChart->Append(_("Reports per month"));
    m_choiceChart->Append(_("The ten networks most reported"));
    m_choiceChart->Append(_("The ten contacts most reported"));
    m_choiceChart->SetSelection(CHART_PER_MONTH);
    // The picker starts on today whatever it is given: both ends open.
    m_dateFrom->SetValue(wxInvalidDateTime);
    m_dateTo->SetValue(wxInvalidDateTime);
    // Opened beside the main window: closing it ends it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    ShowReports();
}

HistoryFilter HistoryDialog::FilterOfFields() const
{
    HistoryFilter filter;
    // The text is trimmed on both sides for the search only; the field itself keeps what was
    // typed.
    filter.address = m_textAddress->GetValue().Trim().Trim(false).utf8_string();
    filter.network = m_textNetwork->GetValue().Trim().Trim(false).utf8_string();
    filter.contact = m_textContact->GetValue().Trim().Trim(false).utf8_string();
    filter.iFrom = DayStart(*m_dateFrom);
    const std::int64_t iToDay = DayStart(*m_dateTo);
    // The whole last day: up to its last second.
    filter.iTo = iToDay ? wxDateTime(static_cast<time_t>(iToDay)).Add(wxDateSpan::Day()).GetTicks() - 1 : 0;
    filter.sort = m_sort;
    filter.bDescending = m_bDescending;
    return filter;
}

void HistoryDialog::ShowReports()
{
    // The rows are replaced before the list learns their number, since it reads m_reports by
    // index. Refresh is needed too, as a new result of the same length would otherwise keep old
    // text on the screen.
    m_reports = m_history.Search(FilterOfFields());
    m_listReports->SetItemCount(static_cast<long>(m_reports.size()));
    m_listReports->Refresh();
    // An error of the history goes before the state of being closed, and both go before the count.
    if (!m_history.LastError().empty())
        m_staticCount->SetLabel(wxString::FromUTF8(m_history.LastError()));
    else if (!m_history.IsOpen())
        m_staticCount->SetLabel(_("The report history could not be opened; see the report log pane."));
    else
        m_staticCount->SetLabel(
            wxString::Format(wxPLURAL("%zu report", "%zu reports", m_reports.size()), m_reports.size()));
    // Forgetting the choice makes the next ShownChart count again, even though the selection is
    // the same.
    m_iChartCounted.reset();
    m_panelChart->Refresh();
}

wxString HistoryDialog::CellText(long iRow, long iColumn) const
{
    // The list may ask for a row that m_reports does not hold; such a cell stays blank.
    if (iRow < 0 || static_cast<size_t>(iRow) >= m_reports.size())
        return wxString();
    const HistoryReport& report = m_reports[static_cast<size_t>(iRow)];
    switch (iColumn)
    {
    case 0:
        return wxDateTime(static_cast<time_t>(report.iTime)).Format("%Y-%m-%d %H:%M:%S");
    case 1:
        return wxString::FromUTF8(report.number);
    case 2:
        return wxString::FromUTF8(report.relay);
    case 3:
        return wxString::FromUTF8(report.network);
    case 4:
        return Joined(report.contacts);
    case 5:
        return wxString::FromUTF8(report.subject);
    case 6:
        return wxString::FromUTF8(report.outcome);
    case 7:
        // A cell shows one line, so a longer reply is cut at its first line break; m_reports keeps
        // the full text.
        return wxString::FromUTF8(report.reply).BeforeFirst('\n');
    }
    return wxString();
}

void HistoryDialog::OnSearch(wxCommandEvent& WXUNUSED(event))
{
    ShowReports();
}

void HistoryDialog::OnColumnClick(wxListEvent& event)
{
    // The column is -1 when the click lies outside the columns, and columns without a sort are
    // passed over as well.
    const int iColumn = event.GetColumn();
    if (iColumn < 0 || static_cast<size_t>(iColumn) >= WXSIZEOF(kColumns) || !kColumns[iColumn].sort)
        return;
    const HistorySort sort = *kColumns[iColumn].sort;
    // The same column again turns the order round; another starts ascending (the time: newest first).
    m_bDescending = sort == m_sort ? !m_bDescending : sort == HistorySort::Time;
    // Stored only after the comparison above, which needs the old column. From the opening state,
    // a click on Relay sorts ascending, a second one descending, and a click on Time then starts
    // descending.
    m_sort = sort;
    ShowReports();
}

BarChart HistoryDialog::ChosenChart()
{
    BarChart chart;
    // The two top-ten charts keep the default shape, Bars; the default case also serves when
    // nothing is selected.
    switch (m_choiceChart->GetSelection())
    {
    case CHART_NETWORKS:
        chart.wsTitle = _("The ten networks most reported");
        chart.counts = m_history.TopNetworks(10);
        break;
    case CHART_CONTACTS:
        chart.wsTitle = _("The ten contacts most reported");
        chart.counts = m_history.TopContacts(10);
        break;
    default:
        chart.wsTitle = _("Reports per month");
        chart.shape = ChartShape::Columns;
        chart.counts = m_history.ReportsPerMonth();
        break;
    }
    return chart;
}

const BarChart& HistoryDialog::ShownChart()
{
    // An empty m_iChartCounted differs from every selection, so a reset leads to a new count. The
    // reference returned is to m_chart, whose content changes at the next count.
    if (m_iChartCounted != m_choiceChart->GetSelection())
    {
        m_chart = ChosenChart();
        m_iChartCounted = m_choiceChart->GetSelection();
    }
    return m_chart;
}

void HistoryDialog::OnChartChoice(wxCommandEvent& WXUNUSED(event))
{
    // Nothing is counted here: the repaint calls ShownChart, which notices the new selection.
    m_panelChart->Refresh();
}

void HistoryDialog::OnPaintChart(wxPaintEvent& WXUNUSED(event))
{
    // The paint DC is created even if no context follows, because a paint handler must make one
    // for the area to count as painted.
    wxPaintDC dc(m_panelChart);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc)
        DrawBarChart(*gc, m_panelChart->GetClientSize(), ShownChart());
}

wxString HistoryDialog::AskSavePath(const wxString& wsTitle, const wxString& wsName, const wxString& wsWildcard)
{
    // The dialog itself asks before an existing file is chosen, so callers do not ask again.
    wxFileDialog dialog(this, wsTitle, wxEmptyString, wsName, wsWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return dialog.ShowModal() == wxID_OK ? ChosenFile(dialog).GetFullPath() : wxString();
}

void HistoryDialog::SayError(const wxString& wsText)
{
    wxMessageBox(wsText, _("Error"), wxOK | wxICON_ERROR, this);
}

void HistoryDialog::OnExportCsv(wxCommandEvent& WXUNUSED(event))
{
    const wxString wsPath =
        AskSavePath(_("Export the reports shown"), "norvex-history.csv", _("CSV files (*.csv)|*.csv"));
    if (wsPath.empty())
        return;
    std::ostringstream csv;
    // Writes the rows in the order of the last search; fields edited since then have no effect.
    WriteHistoryCsv(m_reports, csv);
    const std::string text = csv.str();
    // Written beside and renamed into place: a failure leaves no half file.
    wxTempFileOutputStream out(wsPath);
    if (!out.IsOk() || !out.WriteAll(text.data(), text.size()) || !out.Commit())
        SayError(wxString::Format(_("The reports could not be saved: %s could not be written."), wsPath));
}

void HistoryDialog::OnSavePng(wxCommandEvent& WXUNUSED(event))
{
    const wxString wsPath = AskSavePath(_("Save the chart"), "norvex-chart.png", _("PNG pictures (*.png)|*.png"));
    if (wsPath.empty())
        return;
    wxString wsWhy;
    // The size the window shows it at, but never smaller than a readable picture.
    wxSize size = m_panelChart->GetClientSize();
    // Each side grows on its own: a panel of 500 by 600 is saved as 640 by 600.
    size.IncTo(wxSize(640, 400));
    if (!SaveBarChartPng(ShownChart(), size, wsPath, wsWhy))
        SayError(wxString::Format(_("The chart could not be saved: %s."), wsWhy));
}

void HistoryDialog::OnCloseButton(wxCommandEvent& WXUNUSED(event))
{
    // Close sends the close event, and the handler bound in the constructor then destroys the
    // window.
    Close();
}
