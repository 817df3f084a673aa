/*
 * Reads and writes whole files as raw bytes. ReadFileBytes wraps TryReadFile, and both throwing
 * calls raise PdfError naming the file.
 */
#include "reports/pdf/file_bytes.h"

#include "reports/pdf/pdf_error.h"

#include <fstream>
#include <iterator>

namespace velmora::pdf {

std::optional<std::string> TryReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // bad() marks a read error part way through, which would otherwise pass off the bytes read so
    // far as the whole file.
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    auto bytes = TryReadFile(file);
    if (!bytes) throw PdfError("Nije moguće pročitati fajl " + file.string());
    return std::move(*bytes);
}

void WriteFileBytes(const std::filesystem::path& file, std::initializer_list<std::string_view> parts) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto part : parts) out.write(part.data(), static_cast<std::streamsize>(part.size()));
    out.close();
    // The stream is checked after close, so a failed open, write or flush all end in the one
    // exception.
    if (!out) throw PdfError("Nije moguće zapisati fajl " + file.string());
}

} // namespace velmora::pdf
