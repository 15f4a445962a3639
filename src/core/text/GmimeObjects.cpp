#include "core/text/GmimeObjects.h"

#include <mutex>

void InitialiseGmime()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { g_mime_init(); });
}
