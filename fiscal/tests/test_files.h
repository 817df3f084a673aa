#pragma once
// Reading and writing the exchange files of a device folder in the fiscal tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora::fiscal::testing {

// The whole file; empty when it is missing.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the bytes as they are, creating the folder when missing.
inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace velmora::fiscal::testing
