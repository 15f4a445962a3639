// A failed assertion inside the toolkit fails the running test instead of
// showing a box or aborting, in either test program.
#pragma once

namespace norvex_test
{

void FailTestsOnToolkitAsserts();

} // namespace norvex_test
