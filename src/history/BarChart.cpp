/*
 * Draws a bar chart of labelled counts onto a graphics context, so the window and the PNG file
 * share one drawing path. DrawBarChart paints the background and title, finds the largest count
 * and hands the remaining rectangle to DrawColumns or DrawBars, which scale each bar against that
 * count. Both divide by the number of entries and by the largest count, so neither may be zero
 * when they are called. SaveBarChartPng runs the same drawing on a bitmap in memory and then
 * writes it out.
 */
#include "history/BarChart.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>

namespace
{
const wxColour kBar(70, 120, 180);
const double kMargin = 12;

wxString CountText(std::int64_t iCount)
{
    return wxString::Format("%lld", static_cast<long long>(iCount));
}

void DrawColumns(wxGraphicsContext& gc, double dLeft, double dTop, double dWidth, double dHeight,
                 const HistoryCounts& counts, std::int64_t iMost)
{
    double dLabelW = 0, dLabelH = 0;
    gc.GetTextExtent("0000-00", &dLabelW, &dLabelH);
    const double dBase = dTop + dHeight - dLabelH - 4;
    const double dSlot = dWidth / static_cast<double>(counts.size());
    // Every label that fits: every n-th month when they crowd.
    const size_t iEvery = std::max<size_t>(1, static_cast<size_t>((dLabelW + 8) / std::max(dSlot, 1.0)) + 1);
    for (size_t i = 0; i < counts.size(); ++i)
    {
        const double dBarH = (dBase - dTop - dLabelH) * static_cast<double>(counts[i].second) / iMost;
        const double dX = dLeft + dSlot * static_cast<double>(i);
        gc.SetBrush(wxBrush(kBar));
        gc.DrawRectangle(dX + dSlot * 0.1, dBase - dBarH, std::max(dSlot * 0.8, 1.0), dBarH);
        double dW = 0, dH = 0;
        const wxString wsCount = CountText(counts[i].second);
        gc.GetTextExtent(wsCount, &dW, &dH);
        if (dW < dSlot)
            gc.DrawText(wsCount, dX + (dSlot - dW) / 2, dBase - dBarH - dH);
        // With labels 40 wide in slots of 20, iEvery is 48 / 20 cut to 2, plus 1, so every third
        // label is drawn.
        if (i % iEvery == 0)
            gc.DrawText(wxString::FromUTF8(counts[i].first), dX + (dSlot - dLabelW) / 2, dBase + 2);
    }
}

void DrawBars(wxGraphicsContext& gc, double dLeft, double dTop, double dWidth, double dHeight,
              const HistoryCounts& counts, std::int64_t iMost)
{
    double dLabelW = 0, dLineH = 0;
    for (const auto& [label, count] : counts)
    {
        double dW = 0;
        gc.GetTextExtent(wxString::FromUTF8(label), &dW, &dLineH);
        dLabelW = std::max(dLabelW, dW);
    }
    // Long labels take at most half the width.
    dLabelW = std::min(dLabelW, dWidth / 2);
    double dCountW = 0, dCountH = 0;
    gc.GetTextExtent(CountText(iMost), &dCountW, &dCountH);
    const double dSlot = dHeight / static_cast<double>(counts.size());
    // The 16 covers a gap of 8 before the bar, 4 after it and 4 at the right edge: a width of 600
    // with labels of 180 and counts of 30 leaves 374 for the longest bar.
    const double dBarRoom = std::max(dWidth - dLabelW - dCountW - 16, 1.0);
    for (size_t i = 0; i < counts.size(); ++i)
    {
        const double dY = dTop + dSlot * static_cast<double>(i);
        // Clipping cuts a label wider than its column; it has to be lifted again before the bar is
        // drawn beside it.
        gc.Clip(dLeft, dY, dLabelW, dSlot);
        gc.DrawText(wxString::FromUTF8(counts[i].first), dLeft, dY + (dSlot - dLineH) / 2);
        gc.ResetClip();
        const double dBarW = dBarRoom * static_cast<double>(counts[i].second) / iMost;
        gc.SetBrush(wxBrush(kBar));
        gc.DrawRectangle(dLeft + dLabelW + 8, dY + dSlot * 0.15, std::max(dBarW, 1.0), dSlot * 0.7);
        gc.DrawText(CountText(counts[i].second), dLeft + dLabelW + 12 + dBarW, dY + (dSlot - dCountH) / 2);
    }
}
} // namespace

void DrawBarChart(wxGraphicsContext& gc, const wxSize& area, const BarChart& chart)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.DrawRectangle(0, 0, area.x, area.y);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    gc.SetFont(font.Bold(), *wxBLACK);
    double dTitleW = 0, dTitleH = 0;
    gc.GetTextExtent(chart.wsTitle, &dTitleW, &dTitleH);
    gc.DrawText(chart.wsTitle, (area.x - dTitleW) / 2, kMargin / 2);
    gc.SetFont(font, *wxBLACK);
    const double dTop = kMargin + dTitleH;
    const double dWidth = area.x - 2 * kMargin, dHeight = area.y - dTop - kMargin;
    if (chart.counts.empty() || dWidth < 10 || dHeight < 10)
    {
        const wxString wsNone = _("No reports yet");
        double dW = 0, dH = 0;
        gc.GetTextExtent(wsNone, &dW, &dH);
        gc.DrawText(wsNone, (area.x - dW) / 2, (area.y - dH) / 2);
        return;
    }
    // Starting at 1 keeps the division by iMost valid when every count is zero.
    std::int64_t iMost = 1;
    for (const auto& entry : chart.counts)
        iMost = std::max(iMost, entry.second);
    if (chart.shape == ChartShape::Columns)
        DrawColumns(gc, kMargin, dTop, dWidth, dHeight, chart.counts, iMost);
    else
        DrawBars(gc, kMargin, dTop, dWidth, dHeight, chart.counts, iMost);
}

bool SaveBarChartPng(const BarChart& chart, const wxSize& size, const wxString& wsPath, wxString& wsWhy)
{
    // wxImage takes ownership of the handler, and the check keeps a second save from adding
    // another.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxBitmap bitmap(size, 24);
    {
        // The block ends the context and then the memory DC before the bitmap is converted, so the
        // drawing is complete and the bitmap no longer selected.
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (!gc)
        {
            wsWhy = _("the chart could not be drawn");
            return false;
        }
        DrawBarChart(*gc, size, chart);
    }
    // The image handler's own complaint would be a box of its own: the caller says it once.
    wxLogNull quiet;
    // Written beside and renamed into place: a failure leaves no half picture.
    wxTempFileOutputStream out(wsPath);
    if (!out.IsOk() || !bitmap.ConvertToImage().SaveFile(out, wxBITMAP_TYPE_PNG) || !out.Commit())
    {
        wsWhy = wxString::Format(_("%s could not be written"), wsPath);
        return false;
    }
    return true;
}
