#pragma once
// The /FlateDecode compression of embedded font programs.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::pdf {

std::string Deflate(std::string_view data);

// Size of the data once decompressed: an embedded TrueType program declares it as /Length1.
// Raises PdfError for data that is not a complete compressed stream.
std::size_t InflatedSize(std::string_view compressed);

} // namespace velmora::pdf
