// The Maildir the test set-up's Postfix delivers into.
#pragma once

#include <string>

namespace norvex_test
{

// The text of the first delivered message that holds marker, waiting up to
// iWaitMs for Postfix to deliver from its queue; empty when none came.
std::string DeliveredMessageWith(const std::string& maildir, const std::string& marker, int iWaitMs = 30000);

} // namespace norvex_test
