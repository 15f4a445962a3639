// Starts the toolkit with the program's application class, then runs every
// test from inside the real main loop.
#include "app/Norvex.h"
#include "support/TestSupport.h"
#include "support/ToolkitAsserts.h"

#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/modalhook.h>

#include <cstdlib>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(MyApp);

namespace
{

// Any modal dialog that no test expected is answered with Cancel and
// reported, so a forgotten box fails the test instead of hanging it.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ADD_FAILURE() << "Unexpected modal dialog: " << dialog->GetTitle();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class CapturingLog : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        norvex_test::CapturedLog().push_back({level, msg});
    }
};


} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    norvex_test::UseTemporaryHome();

    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->SetAppName("Norvex");
    // A crashing test should just crash; only the crash-report test's child
    // process keeps the program's fatal-signal handling.
    if (!std::getenv("NORVEX_CRASH_CHILD"))
        wxHandleFatalExceptions(false);
    wxTheApp->SetExitOnFrameDelete(false);
    norvex_test::FailTestsOnToolkitAsserts();
    delete wxLog::SetActiveTarget(new CapturingLog);
    UnexpectedDialogHook failSafe;
    failSafe.Register();

    int result = 1;
    wxTheApp->CallAfter([&result] {
        result = RUN_ALL_TESTS();
        wxTheApp->ExitMainLoop();
    });
    wxTheApp->OnRun();
    failSafe.Unregister();
    wxEntryCleanup();
    return result;
}
