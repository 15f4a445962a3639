#include "support/ToolkitAsserts.h"

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/string.h>

namespace norvex_test
{
namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func << ": " << cond << " " << msg;
}
} // namespace

void FailTestsOnToolkitAsserts()
{
    wxSetAssertHandler(FailOnAssert);
}

} // namespace norvex_test
