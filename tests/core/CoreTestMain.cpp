// Runs the core's tests with the toolkit's base library only: no display, no
// main window. CTest starts one process per test, each with its own home.
#include "support/TestFiles.h"
#include "support/ToolkitAsserts.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <cstdlib>
#include <filesystem>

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
            norvex_test::FailTestsOnToolkitAsserts();
            result = RUN_ALL_TESTS();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
