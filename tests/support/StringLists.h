// String lists written inline in tests.
#pragma once

#include <wx/arrstr.h>

#include <initializer_list>

namespace norvex_test
{

inline wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString result;
    for (const char* t : texts)
        result.Add(t);
    return result;
}

} // namespace norvex_test
