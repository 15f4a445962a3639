// Content delivery networks in front of web sites, known by the address
// ranges they publish: a site's address in one of them is the CDN's, not the
// host's. The CDN forwards reports to the real host; the user may still
// report to it.
#pragma once

#include "core/text/IpNetworks.h"

#include <string>

// The CDN's name when the address is in a range it publishes, else empty.
std::string CdnOfAddress(const IpAddress& address);

// The line the parties list shows for such an address.
std::string CdnNotice(const std::string& cdn, const std::string& address);
