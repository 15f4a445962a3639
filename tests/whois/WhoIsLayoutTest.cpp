// Layout under the running theme: no box label is cut off.
#include "support/AppFixture.h"
#include "support/TestSupport.h"
#include "whois/MyDialogWhoIs.h"

#include <wx/statbox.h>

namespace norvex_test
{
namespace
{

// Walks the window tree depth first, testing each static box before going into its children, so
// boxes nested in panels or in other boxes are reached too. GetTextExtent measures with the box's
// own font, and a failure prints the label.
void ExpectLabelsFit(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            EXPECT_GE(box->GetSize().x, box->GetTextExtent(box->GetLabel()).x) << box->GetLabel();
        ExpectLabelsFit(child);
    }
}

class WhoIsLayoutTest : public AppFixture
{
};

TEST_F(WhoIsLayoutTest, EveryBoxOfTheWhoIsDialogAndMainWindowFitsItsLabel)
{
    ASSERT_TRUE(StartApp());
    MyDialogWhoIs dialog(Frame(), *Frame(), App().prefs, wxString());
    dialog.Show();
    Pump();
    ExpectLabelsFit(&dialog);
    ExpectLabelsFit(Frame());
}

} // namespace
} // namespace norvex_test
