#include "app/Norvex.h"

wxIMPLEMENT_APP(MyApp);
