// The advertised sites' figures, without a window:
// parties_1m_ms: every URL of a 1 MB message found and de-obfuscated (and
// parties_1m_cpu_ms, the processor time it took);
// lookup_domain_ms: a site's host resolved through a local DNS server and its
// domain's registrar abuse contact found through a local HTTPS server
// (registry, then registrar), beside lookup_domain_servers_ms, the same DNS
// query and HTTPS requests made alone: the servers' own time;
// lookup_domain_cached_ms: the same domain again, from the day's cache.
#pragma once

void RunSitesBench();
