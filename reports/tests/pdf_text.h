#pragma once
// The text poppler extracts from a PDF the tests wrote, as UTF-8; with `layout` the page
// layout is kept and pages are separated by form feeds. Empty when pdftotext fails.

#include <filesystem>
#include <string>

namespace velmora::testing {

std::string tekstPdfa(const std::filesystem::path& pdf, bool layout = true);

} // namespace velmora::testing
