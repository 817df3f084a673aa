/*
 * Reads and writes the whole files that a fiscal device service exchanges, and checks the receipt
 * number that an answer carries.
 */
#include "fiscal/device_file.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace velmora::fiscal {

std::optional<std::string> readDeviceFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeDeviceFile(const std::filesystem::path& path, const std::string& bytes, std::string_view failure) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error(std::string(failure) + ": " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

std::optional<int> receiptNumber(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The parse must use every character and give a value from 1 to 99999999: "42" passes, while
    // "42a", "" and "-3" do not.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 99999999) return std::nullopt;
    return n;
}

} // namespace velmora::fiscal
