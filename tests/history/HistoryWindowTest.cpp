// The History window opened from the main window's menu over the history of
// a fresh data directory: searching, sorting, the CSV export and the charts
// saved as PNG and read back.
#include "core/history/ReportHistory.h"
#include "history/BarChart.h"
#include "history/HistoryDialogPeer.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/image.h>

#include <set>
#include <sstream>

namespace norvex_test
{
namespace
{
HistoryReport Report(const wxDateTime& when, const std::string& number, const std::string& relay,
                     const std::string& network, const std::string& contact)
{
    HistoryReport report;
    report.iTime = when.GetTicks();
    report.sender = "Desk";
    report.number = number;
    report.relay = relay;
    report.network = network;
    report.contacts = {contact};
    report.recipients = report.contacts;
    report.subject = "=cmd|' /C calc'!A0";
    report.format = "Text";
    report.outcome = "sent";
    report.reply = "250 2.0.0 Ok: queued";
    return report;
}

class HistoryWindowTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        ReportHistory& history = Frame()->History();
        ASSERT_TRUE(history.IsOpen()) << history.LastError();
        const wxDateTime jan(10, wxDateTime::Jan, 2026, 12), feb(3, wxDateTime::Feb, 2026, 9);
        for (const HistoryReport& report :
             {Report(jan, "N-1", "198.51.100.7", "198.51.100.0 - 198.51.100.255", "abuse@one.example"),
              Report(jan + wxTimeSpan::Hour(), "N-2", "203.0.113.9", "203.0.113.0 - 203.0.113.255",
                     "abuse@two.example"),
              Report(feb, "N-3", "198.51.100.8", "198.51.100.0 - 198.51.100.255", "abuse@one.example")})
            ASSERT_TRUE(history.Record(report)) << history.LastError();
        MenuCommand(Frame(), ID_MENU_HISTORY);
        Pump();
        dialog = Frame()->GetHistoryDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsShown());
    }

    std::vector<std::string> Column(int iColumn) const
    {
        ReportListCtrl* list = HistoryDialogPeer::List(dialog);
        std::vector<std::string> cells;
        for (long i = 0; i < list->GetItemCount(); ++i)
            cells.push_back(list->GetItemText(i, iColumn).utf8_string());
        return cells;
    }

    void ClickColumn(int iColumn)
    {
        wxListEvent event(wxEVT_LIST_COL_CLICK, HistoryDialogPeer::List(dialog)->GetId());
        event.SetEventObject(HistoryDialogPeer::List(dialog));
        event.m_col = iColumn;
        HistoryDialogPeer::List(dialog)->GetEventHandler()->ProcessEvent(event);
        Pump();
    }

    HistoryDialog* dialog = nullptr;
};

TEST_F(HistoryWindowTest, SearchesByEachFieldAndSortsByTheColumnClicked)
{
    EXPECT_EQ(Column(1), (std::vector<std::string>{"N-3", "N-2", "N-1"})) << "newest first";
    EXPECT_EQ(HistoryDialogPeer::Count(dialog)->GetLabel(), "3 reports");

    struct Case
    {
        const char* name;
        const char* address;
        const char* network;
        const char* contact;
        wxDateTime from, to;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"address", "203.0.113", "", "", {}, {}, {"N-2"}},
        {"network", "", "198.51.100.0", "", {}, {}, {"N-3", "N-1"}},
        {"contact", "", "", "two.example", {}, {}, {"N-2"}},
        {"the last day is taken whole", "", "", "", wxDateTime(10, wxDateTime::Jan, 2026),
         wxDateTime(10, wxDateTime::Jan, 2026), {"N-2", "N-1"}},
        {"from a day on", "", "", "", wxDateTime(1, wxDateTime::Feb, 2026), {}, {"N-3"}},
        {"nothing matches", "192.0.2.1", "", "", {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HistoryDialogPeer::Address(dialog)->SetValue(c.address);
        HistoryDialogPeer::Network(dialog)->SetValue(c.network);
        HistoryDialogPeer::Contact(dialog)->SetValue(c.contact);
        HistoryDialogPeer::From(dialog)->SetValue(c.from);
        HistoryDialogPeer::To(dialog)->SetValue(c.to);
        Click(HistoryDialogPeer::Search(dialog));
        Pump();
        EXPECT_EQ(Column(1), c.numbers);
    }

    HistoryDialogPeer::Address(dialog)->Clear();
    HistoryDialogPeer::From(dialog)->SetValue(wxInvalidDateTime);
    HistoryDialogPeer::To(dialog)->SetValue(wxInvalidDateTime);
    Click(HistoryDialogPeer::Search(dialog));
    ClickColumn(2); // the relay: ascending, then turned round
    EXPECT_EQ(Column(2), (std::vector<std::string>{"198.51.100.7", "198.51.100.8", "203.0.113.9"}));
    ClickColumn(2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"203.0.113.9", "198.51.100.8", "198.51.100.7"}));
    ClickColumn(4); // the contacts do not sort
    EXPECT_EQ(Column(2), (std::vector<std::string>{"203.0.113.9", "198.51.100.8", "198.51.100.7"}));
}

TEST_F(HistoryWindowTest, ExportsTheReportsShownAsCsv)
{
    HistoryDialogPeer::Contact(dialog)->SetValue("one.example");
    Click(HistoryDialogPeer::Search(dialog));
    const std::string path = MakeTempDir("csv") + "/reports.csv";
    wxTEST_DIALOG(Click(HistoryDialogPeer::ExportCsv(dialog)), wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    std::ostringstream expected;
    WriteHistoryCsv(dialog->Reports(), expected);
    const std::string csv = ReadFile(path);
    EXPECT_EQ(csv, expected.str());
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;
    EXPECT_NE(csv.find(",'=cmd|"), std::string::npos) << "a formula is disarmed\n" << csv;

    // A place that cannot be written: a box says so and nothing is left there.
    MessageBoxSeen seen;
    const std::string nowhere = MakeTempDir("csv") + "/missing/reports.csv";
    wxTEST_DIALOG(Click(HistoryDialogPeer::ExportCsv(dialog)), wxExpectModal<wxFileDialog>(wxString::FromUTF8(nowhere)),
                  ExpectMessageBox(wxOK, &seen));
    EXPECT_TRUE(seen.message.StartsWith("The reports could not be saved")) << seen.message;
    EXPECT_FALSE(FileExists(nowhere));
}

// Each chart is drawn into a PNG of at least the readable size: its bars in
// their colour on white, and the picture differs between charts.
TEST_F(HistoryWindowTest, ChartsAreSavedAsPngAndReadBack)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const std::string dir = MakeTempDir("charts");
    std::set<std::string> pictures;
    for (int iChart = 0; iChart < 3; ++iChart)
    {
        SCOPED_TRACE(iChart);
        HistoryDialogPeer::Chart(dialog)->SetSelection(iChart);
        const std::string path = dir + "/chart" + std::to_string(iChart) + ".png";
        wxTEST_DIALOG(Click(HistoryDialogPeer::SavePng(dialog)), wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
        EXPECT_GE(image.GetWidth(), 640);
        EXPECT_GE(image.GetHeight(), 400);
        size_t iWhite = 0, iBar = 0, iOther = 0;
        const unsigned char* rgb = image.GetData();
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, rgb += 3)
        {
            if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255)
                ++iWhite;
            else if (rgb[0] == 70 && rgb[1] == 120 && rgb[2] == 180)
                ++iBar;
            else
                ++iOther;
        }
        EXPECT_GT(iWhite, 0u);
        EXPECT_GT(iBar, 1000u) << "the bars are drawn";
        EXPECT_GT(iOther, 100u) << "the title and labels are drawn";
        pictures.insert(ReadFile(path));
    }
    EXPECT_EQ(pictures.size(), 3u);
}

// The menu brings back the window that is open; closing it ends it.
TEST_F(HistoryWindowTest, OneWindowThatTheMenuBringsBack)
{
    MenuCommand(Frame(), ID_MENU_HISTORY);
    Pump();
    EXPECT_EQ(Frame()->GetHistoryDialog(), dialog);
    dialog->Close();
    Pump();
    EXPECT_EQ(Frame()->GetHistoryDialog(), nullptr);
}
} // namespace
} // namespace norvex_test
