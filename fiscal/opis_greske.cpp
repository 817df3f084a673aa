/*
 * Formats a device service's error text for display: the heading, then each LF-separated line.
 * Empty text gives the heading alone, a final LF adds no empty line, and "a\r\nb" gives "OPIS
 * GREŠKE:\n\ra\n\rb".
 */
#include "fiscal/opis_greske.h"

namespace velmora::fiscal {

std::string opisGreske(const std::string& tekstGreske) {
    std::string s = "OPIS GREŠKE:";
    std::size_t start = 0;
    while (start < tekstGreske.size()) {
        const std::size_t kraj = tekstGreske.find('\n', start);
        std::string red =
            tekstGreske.substr(start, kraj == std::string::npos ? std::string::npos : kraj - start);
        if (!red.empty() && red.back() == '\r') red.pop_back();
        s += "\n\r" + red;
        if (kraj == std::string::npos) break;
        start = kraj + 1;
    }
    return s;
}

} // namespace velmora::fiscal
