// A bar chart of counts drawn with the toolkit's graphics context, the same
// on the screen and in a PNG file.
#pragma once

#include "core/history/ReportHistory.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxGraphicsContext;

enum class ChartShape
{
    Columns, // upright, one per label from left to right (months)
    Bars     // lying, one per line with its label before it (the most reported)
};

struct BarChart
{
    wxString wsTitle;
    ChartShape shape = ChartShape::Bars;
    HistoryCounts counts;
};

// Fills the whole area (white) and draws the chart in it.
void DrawBarChart(wxGraphicsContext& gc, const wxSize& area, const BarChart& chart);

// The chart drawn at the size into a PNG file; false with wsWhy.
bool SaveBarChartPng(const BarChart& chart, const wxSize& size, const wxString& wsPath, wxString& wsWhy);
