#include "frame/HelpBook.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>
#include <wx/zipstrm.h>

using namespace norvex_test;

namespace
{

// The help book the build made, beside the test program's folder.
std::string BuiltBook()
{
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    return (exe.GetPath() + "/../help/NorvexHelp.htb").ToStdString();
}

std::string ZipOf(const std::vector<std::string>& names)
{
    wxMemoryOutputStream out;
    {
        wxZipOutputStream zip(out);
        for (const std::string& name : names)
        {
            zip.PutNextEntry(name);
            zip.Write("<html></html>", 13);
        }
    }
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

TEST(HelpBookTest, OnlyAZipWithAHelpProjectIsABook)
{
    const std::string book = ReadFile(BuiltBook());
    ASSERT_FALSE(book.empty());
    struct Case
    {
        const char* name;
        std::string bytes;
        bool isBook;
    };
    const Case cases[] = {
        {"the built book", book, true},
        {"project in upper case", ZipOf({"index.html", "BOOK.HHP"}), true},
        {"zip without a project", ZipOf({"index.html", "book.hhc"}), false},
        {"a folder named like a project", ZipOf({"x.hhp/index.html"}), false},
        {"empty file", "", false},
        {"plain text", "NorvexHelp.hhp\n", false},
        {"first bytes of a zip", book.substr(0, 20), false},
    };
    for (const Case& c : cases)
    {
        wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(IsHelpBook(in), c.isBook) << c.name;
    }
    EXPECT_FALSE(IsHelpBookFile(MakeTempDir("help") + "/missing.htb"));
}

class HelpStartTest : public AppFixture
{
protected:
    void StartWithBook(const std::string& bytes)
    {
        wxFileName::Mkdir(DataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteFile(DataDir() + "/NorvexHelp.htb", bytes);
        ASSERT_TRUE(StartApp());
        UpdateUI(Frame());
    }

    // Top-level windows other than the main window.
    int OtherWindows() const
    {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            count += window != Frame() && window->IsShown();
        return count;
    }
};

TEST_F(HelpStartTest, ABrokenBookIsReportedAtStartUp)
{
    StartWithBook("not a help book");
    EXPECT_TRUE(LogContains("Cannot initialize the MS HTML Help system."));
    EXPECT_FALSE(Frame()->IsHelpAvailable());
}

TEST_F(HelpStartTest, TheBookIsReadWhenHelpIsFirstShown)
{
    StartWithBook(ReadFile(BuiltBook()));
    EXPECT_TRUE(Frame()->IsHelpAvailable());
    EXPECT_FALSE(LogContains("Cannot"));

    const int before = OtherWindows();
    MenuCommand(Frame(), wxID_HELP);
    Pump();
    EXPECT_EQ(OtherWindows(), before + 1);
    EXPECT_FALSE(LogContains("Cannot"));
    for (wxWindow* window : wxTopLevelWindows)
        if (window != Frame())
            window->Close(true);
    Pump();
}

TEST_F(HelpStartTest, ABookSpoiltAfterStartUpIsReportedWhenHelpIsShown)
{
    StartWithBook(ReadFile(BuiltBook()));
    WriteFile(DataDir() + "/NorvexHelp.htb", "spoilt");
    MenuCommand(Frame(), wxID_HELP);
    Pump();
    EXPECT_TRUE(LogContains("Cannot initialize the MS HTML Help system."));
    UpdateUI(Frame());
    EXPECT_FALSE(Frame()->IsHelpAvailable());
}

} // namespace
