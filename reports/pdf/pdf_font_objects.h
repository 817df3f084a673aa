#pragma once
// The fixed set of twenty font objects every saved document carries, numbered from p + 1.
// Content streams name them through the resources /MFCN, /MFCNI, /MFTNR, /MFTNRI, /MFCAL,
// /MFVER, /MFVERI and /MFCALI.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::pdf {

inline constexpr std::int64_t kFontObjectCount = 20;

struct FontObject {
    std::int64_t number = 0;
    std::string text;
};

// The objects in the order they are written (p+2, p+3, p+1, p+4 ... p+20). Reads the font
// program files; a missing one raises PdfError before anything is written.
std::vector<FontObject> BuildFontObjects(std::int64_t p);

// Resource name and object number of each font a page's /Font dictionary lists.
std::vector<std::pair<std::string_view, std::int64_t>> FontResources(std::int64_t p);

// The ToUnicode map of the Windows-1250 codes a viewer could not name by the encoding alone.
std::string ToUnicodeCMap();

} // namespace velmora::pdf
