#include "core/net/RouteTable.h"

#include <fstream>
#include <sstream>

bool RouteTableHasDefaultRoute(const std::string& table)
{
    // Header line first, then "Iface Destination Gateway Flags ..." with the
    // destination as eight hexadecimal digits.
    std::istringstream lines(table);
    std::string line;
    bool header = true;
    while (std::getline(lines, line))
    {
        if (header)
        {
            header = false;
            continue;
        }
        std::istringstream fields(line);
        std::string iface, destination;
        if (fields >> iface >> destination && destination == "00000000")
            return true;
    }
    return false;
}

bool FileHasDefaultRoute(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    return RouteTableHasDefaultRoute(text.str());
}
