// A URL written so that it cannot be clicked or fetched by accident, as
// people who handle abuse expect it: "hxxps://example[.]com/path".
#pragma once

#include <string>
#include <string_view>

std::string DefangUrl(std::string_view url);
