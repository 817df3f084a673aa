/*
 * Runs pdftotext on a file through a pipe, with -layout when asked, and returns its UTF-8 text
 * only when pdftotext exits with status 0.
 */
#include "reports/tests/pdf_text.h"

#include <array>
#include <cstdio>

namespace velmora::testing {

std::string tekstPdfa(const std::filesystem::path& pdf, bool layout) {
    const std::string command =
        std::string("pdftotext -enc UTF-8 ") + (layout ? "-layout '" : "'") + pdf.string() + "' - 2>/dev/null";
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
    // A nonzero status discards any text already read, so callers see a failure as an empty
    // string.
    return pclose(pipe) == 0 ? text : std::string();
}

} // namespace velmora::testing
