// Where the tests' data comes from: our own small files in tests/fixtures/,
// always there, and the real recorded corpus, read from the folder named by
// NORVEX_SHARED_FIXTURES or else ../shared/fixtures beside the checkout. Tests
// of the recorded corpus are skipped, naming the folder, when it is missing.
#pragma once

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace norvex_test
{

// The folder the recorded corpus is looked for in.
std::string SharedFixturesDir();
bool HaveSharedFixtures();
// Why the recorded corpus' tests are skipped.
std::string SharedFixturesMissing();

// The recorded corpus' folder `sub` when the corpus is there, else ours.
std::string RecordedOrOwnFolder(const std::string& sub);

// One fixture file: ours (tests/fixtures/<relative>) or the recorded corpus'.
struct Fixture
{
    std::string relative;
    bool bRecorded = false;

    std::string Path() const;
};
Fixture Own(const std::string& relative);
Fixture Recorded(const std::string& relative);
// Prints a fixture in test messages.
std::ostream& operator<<(std::ostream& out, const Fixture& fixture);
// Names the cases of a test over fixtures, e.g. "Own_spam" and "Recorded_spam":
// INSTANTIATE_TEST_SUITE_P(..., CaseName<Fixture>) or, for a table whose rows
// name their file in a member `fixture`, CaseName<Row>.
std::string FixtureName(const Fixture& fixture);
inline const Fixture& FixtureOf(const Fixture& fixture)
{
    return fixture;
}
template <class Row> const Fixture& FixtureOf(const Row& row)
{
    return row.fixture;
}
template <class Row> std::string CaseName(const testing::TestParamInfo<Row>& info)
{
    return FixtureName(FixtureOf(info.param));
}

// Own files are always read; recorded ones skip the test when the corpus is missing.
#define NORVEX_SKIP_UNLESS_PRESENT(fixture)                                                                      \
    if ((fixture).bRecorded && !norvex_test::HaveSharedFixtures())                                              \
    GTEST_SKIP() << norvex_test::SharedFixturesMissing()

// Reads a fixture into `text`, skipping as above; a missing or empty file fails
// the test at once, so nothing loops over an empty text.
#define NORVEX_READ_FIXTURE(text, fixture)                                                                       \
    NORVEX_SKIP_UNLESS_PRESENT(fixture);                                                                         \
    const std::string text = norvex_test::ReadFile((fixture).Path());                                            \
    ASSERT_FALSE(text.empty()) << "missing or empty fixture " << (fixture).Path()

} // namespace norvex_test
