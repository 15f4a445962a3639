// Finds the web addresses in a text as a reader would follow them: URLs with
// a scheme or starting "www.", names written with defanged dots
// ("example[.]com"), and in HTML the targets of links and forms rather than
// the text the links show.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Called with each address found, in the text's order (defanged forms written
// plainly, "www." given "http://"); returns false to stop the search.
using UrlSink = std::function<bool(std::string url)>;

void FindUrlsInPlainText(std::string_view text, const UrlSink& sink);
void FindUrlsInHtml(std::string_view html, const UrlSink& sink);

// The parts of an absolute URL that say where it leads.
struct UrlParts
{
    std::string scheme;  // lower case
    std::string host;    // as written, without user information, port or brackets' content changed
    std::string rest;    // path, query and fragment
};
// False when the text is not "scheme://host...".
bool SplitUrl(std::string_view url, UrlParts& parts);
