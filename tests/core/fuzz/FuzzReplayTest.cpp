// Replays the saved fuzz inputs (the seed corpora and every input that once
// broke a reader) through the readers the fuzz targets run.
#include "inputs/FuzzInputs.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

void norvex_fuzz::Fail(const std::string& what)
{
    ADD_FAILURE() << what;
}

namespace
{
const fs::path kFuzzDir = fs::path(NORVEX_SOURCE_DIR) / "fuzz";

std::vector<fs::path> FilesIn(const fs::path& dir)
{
    std::vector<fs::path> files;
    if (fs::is_directory(dir))
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    return files;
}
} // namespace

TEST(FuzzReplay, SavedInputsReadCleanly)
{
    for (const char* folder : {"corpus", "regressions"})
        for (const norvex_fuzz::NamedReader& reader : norvex_fuzz::AllReaders())
        {
            const std::vector<fs::path> files = FilesIn(kFuzzDir / folder / reader.name);
            if (std::string(folder) == "corpus")
                EXPECT_FALSE(files.empty()) << "no seeds for " << reader.name;
            for (const fs::path& file : files)
            {
                SCOPED_TRACE(file.string());
                reader.read(norvex_test::ReadFile(file.string()));
            }
        }
}

// An input kept under a folder no reader is named after would never be replayed.
TEST(FuzzReplay, EverySavedInputFolderHasAReader)
{
    for (const char* folder : {"corpus", "regressions"})
        if (fs::is_directory(kFuzzDir / folder))
            for (const fs::directory_entry& entry : fs::directory_iterator(kFuzzDir / folder))
                EXPECT_NE(norvex_fuzz::FindReader(entry.path().filename().string()), nullptr) << entry.path();
}
