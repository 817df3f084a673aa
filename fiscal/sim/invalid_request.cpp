#include "fiscal/sim/invalid_request.h"

#include "core/utf8.h"
#include "reports/pdf/cp1250.h"

namespace velmora::fiscal::sim {

std::string cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        char32_t c = b < 0x80 ? char32_t(b) : pdf::Cp1250ToUnicode(b);
        if (c == 0 && b != 0) throw InvalidRequest("bajt koji nije u kodnoj stranici 1250");
        appendUtf8(out, c);
    }
    return out;
}

} // namespace velmora::fiscal::sim
