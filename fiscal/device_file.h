#pragma once
// The files a fiscal device service exchanges with the program, shared by every device kind:
// reading a whole answer, writing a request so the service never sees it half-written, and
// the receipt number an answer gives.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::fiscal {

// The whole file; nothing when it cannot be opened.
std::optional<std::string> readDeviceFile(const std::filesystem::path& path);

// Written under "<name>.tmp" and renamed, creating the folder when missing. On failure throws
// std::runtime_error with `failure` followed by ": " and the temporary file's path.
void writeDeviceFile(const std::filesystem::path& path, const std::string& bytes, std::string_view failure);

// A receipt number: only digits, from 1 to 99999999.
std::optional<int> receiptNumber(std::string_view text);

} // namespace velmora::fiscal
