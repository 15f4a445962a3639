#include "core/sites/RegistrableDomain.h"

#include "core/sites/HostForms.h"

#include <libpsl.h>

namespace
{
const psl_ctx_t* SuffixList()
{
    // Loaded once, read-only afterwards (libpsl's look-ups are thread-safe).
    static const psl_ctx_t* const list = [] {
        const psl_ctx_t* latest = psl_latest(nullptr);
        return latest ? latest : psl_builtin();
    }();
    return list;
}

bool IsIcannSuffix(const std::string& suffix)
{
    return psl_is_public_suffix2(SuffixList(), suffix.c_str(), PSL_TYPE_ICANN) != 0;
}
} // namespace

std::string RegistrableDomain(std::string_view hostAscii)
{
    const std::string host(hostAscii);
    if (host.empty() || host.front() == '.' || host.front() == '[' || NumericHostToIpv4(host) || IsIcannSuffix(host))
        return {};
    // The first suffix from the left that is public is the longest one.
    size_t labelStart = 0;
    for (size_t dot = host.find('.'); dot != std::string::npos; dot = host.find('.', dot + 1))
    {
        if (IsIcannSuffix(host.substr(dot + 1)))
            return host.substr(labelStart);
        labelStart = dot + 1;
    }
    return {};
}
