#include "support/Fixtures.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace norvex_test
{

std::string SharedFixturesDir()
{
    const char* dir = std::getenv("NORVEX_SHARED_FIXTURES");
    return dir && *dir ? dir : NORVEX_DEFAULT_SHARED_FIXTURES;
}

bool HaveSharedFixtures()
{
    std::error_code error;
    return std::filesystem::is_directory(SharedFixturesDir(), error) &&
           !std::filesystem::is_empty(SharedFixturesDir(), error);
}

std::string SharedFixturesMissing()
{
    return "recorded corpus not found in " + SharedFixturesDir() +
           " (set NORVEX_SHARED_FIXTURES to its folder); only our own fixtures are used";
}

std::string RecordedOrOwnFolder(const std::string& sub)
{
    return (HaveSharedFixtures() ? SharedFixturesDir() : std::string(NORVEX_TEST_FIXTURES)) + "/" + sub;
}

std::string Fixture::Path() const
{
    return (bRecorded ? SharedFixturesDir() : std::string(NORVEX_TEST_FIXTURES)) + "/" + relative;
}

Fixture Own(const std::string& relative)
{
    return {relative, false};
}

Fixture Recorded(const std::string& relative)
{
    return {relative, true};
}

std::ostream& operator<<(std::ostream& out, const Fixture& fixture)
{
    return out << (fixture.bRecorded ? "recorded:" : "own:") << fixture.relative;
}

std::string FixtureName(const Fixture& fixture)
{
    std::string name = fixture.bRecorded ? "Recorded_" : "Own_";
    for (char c : fixture.relative)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace norvex_test
