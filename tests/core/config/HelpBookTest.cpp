#include "support/BuiltHelpBook.h"
#include "core/config/HelpBook.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

using namespace norvex_test;

namespace
{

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

} // namespace
