/*
 * Helpers the simulated services use to read a request strictly; each turns whatever breaks the
 * format into an InvalidRequest, whose text the simulators pass on as the refusal reason.
 */
#include "fiscal/sim/invalid_request.h"

#include "core/format_broja.h"
#include "core/utf8.h"
#include "reports/pdf/cp1250.h"

namespace velmora::fiscal::sim {

double numberOf(std::string_view text) {
    const auto number = procitajBrojSTackom(text);
    if (!number) throw InvalidRequest("\"" + std::string(text) + "\" nije broj");
    return *number;
}

std::vector<std::string> linesAfterDeclaration(const std::string& bytes, std::string_view head) {
    if (!bytes.starts_with(head)) throw InvalidRequest("prvi red nije XML deklaracija s CR LF");
    if (!bytes.ends_with("\r\n")) throw InvalidRequest("zahtjev ne završava s CR LF");
    std::vector<std::string> lines;
    // The request is known to end with CR LF, so find always succeeds here; a bare CR or LF inside
    // a line throws, e.g. head + "a\r\nb\r\n" gives {"a", "b"} and nothing after head gives no
    // lines.
    for (std::size_t start = head.size(); start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        if (lines.back().find_first_of("\r\n") != std::string::npos)
            throw InvalidRequest("red ne završava s CR LF");
        start = end + 2;
    }
    return lines;
}

std::string cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        char32_t c = b < 0x80 ? char32_t(b) : pdf::Cp1250ToUnicode(b);
        // The table yields 0 for a byte it does not define, so only byte 0 itself may become
        // U+0000.
        if (c == 0 && b != 0) throw InvalidRequest("bajt koji nije u kodnoj stranici 1250");
        appendUtf8(out, c);
    }
    return out;
}

} // namespace velmora::fiscal::sim
