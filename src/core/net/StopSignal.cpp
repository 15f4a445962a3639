#include "core/net/StopSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

StopSignal::StopSignal() : m_iFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

StopSignal::~StopSignal()
{
    if (m_iFd >= 0)
        ::close(m_iFd);
}

void StopSignal::Stop()
{
    m_bStopped = true;
    if (m_iFd >= 0)
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_iFd, &one, sizeof(one));
    }
}
