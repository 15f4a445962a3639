// File helpers of both test programs: temporary folders under the run's
// own root and whole-file reads and writes.
#pragma once

#include <string>

namespace norvex_test
{

// A fresh folder under the test run's temporary root.
std::string MakeTempDir(const std::string& hint);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// Gives this process its own HOME and configuration folders under a new
// temporary root, so tests never touch the real ones.
void UseTemporaryHome();

} // namespace norvex_test
