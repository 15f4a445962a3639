// The yardstick for start-up time: a wx program that only shows an empty frame.
#include <wx/app.h>
#include <wx/frame.h>

class MinimalApp : public wxApp
{
public:
    bool OnInit() override
    {
        (new wxFrame(nullptr, wxID_ANY, "Minimal wx frame"))->Show();
        return true;
    }
};

wxIMPLEMENT_APP(MinimalApp);
