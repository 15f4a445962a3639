#include "support/EventWait.h"

#include <wx/app.h>

#include <chrono>
#include <thread>

namespace norvex_test
{

bool RunUntil(const std::function<bool()>& condition, int iTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->Yield();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (!wxTheApp->Pending())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace norvex_test
