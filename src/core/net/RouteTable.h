// Reads the kernel's IPv4 routing table to tell whether a default route exists.
#pragma once

#include <string>

// True when a row of a /proc/net/route style table has destination 0.0.0.0.
bool RouteTableHasDefaultRoute(const std::string& table);

// Reads the table at path; an unreadable file has no default route.
bool FileHasDefaultRoute(const std::string& path);
