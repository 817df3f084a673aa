#pragma once
// Whole-file reading and writing for the writer's inputs (templates, fonts) and its output.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::pdf {

// The file's bytes; nullopt when it cannot be opened or read. Callers word the error.
std::optional<std::string> TryReadFile(const std::filesystem::path& file);

// Raises PdfError naming the file when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Writes the parts one after the other, replacing the file; raises PdfError on failure.
void WriteFileBytes(const std::filesystem::path& file, std::initializer_list<std::string_view> parts);

} // namespace velmora::pdf
