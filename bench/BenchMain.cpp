// Prints one line per figure: "name value unit".
#include "app/Norvex.h"

#include <cstdio>

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv)
{
    if (!wxEntryStart(argc, argv))
        return 2;
    wxEntryCleanup();
    return 0;
}
