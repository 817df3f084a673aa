#pragma once
// Test support for workbooks: writing a zip from named parts and reading every part of one
// back, so that a test can build its own fixture and compare files part by part.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmora::testing {

// Writes the parts in the order given (deflated); throws std::runtime_error on failure.
void writeZip(const std::filesystem::path& file,
              const std::vector<std::pair<std::string, std::string>>& parts);

// Every part by name, uncompressed; throws std::runtime_error when the file is no zip.
std::map<std::string, std::string> zipEntries(const std::filesystem::path& file);

// The bytes of a file.
std::string fileBytes(const std::filesystem::path& file);

} // namespace velmora::testing
