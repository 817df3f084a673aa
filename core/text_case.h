#pragma once
// Yes/no settings ("da"/"ne") are mostly compared in lower case.

#include <algorithm>
#include <cctype>
#include <string>

namespace velmora {

inline std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace velmora
