// Runs the core's tests with the toolkit's base library only: no display, no
// main window. CTest starts one process per test, each with its own home.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/string.h>

#include <cstdlib>
#include <filesystem>

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func << ": " << cond << " " << msg;
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    norvex_test::UseTemporaryHome();
    const std::string root = std::getenv("NORVEX_TEST_ROOT");

    int result = 2;
    {
        wxInitializer toolkit(argc, argv);
        if (toolkit.IsOk())
        {
            wxSetAssertHandler(FailOnAssert);
            result = RUN_ALL_TESTS();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
