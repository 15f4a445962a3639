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

void StopSignal::Raise()
{
    if (m_bRaised.exchange(true) || m_iFd < 0)
        return;
    const eventfd_t one = 1;
    (void)::eventfd_write(m_iFd, one);
}
