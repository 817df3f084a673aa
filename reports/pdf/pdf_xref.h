#pragma once
// The cross-reference table and trailer written at the end of a new document or of an update
// after a template. Every object gets a subsection of its own, in the order it was written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::pdf {

struct TPdfRefTabEntry {
    std::int64_t number = 0;
    std::int64_t offset = 0;
    std::int64_t generation = 0;
    char type = 'n';
};

struct TPdfObjectNumber {
    std::int64_t number = 0;
    std::int64_t generation = 0;
};

struct TPdfTrailer {
    std::int64_t size = 0;
    std::optional<std::int64_t> prev; // the template's cross-reference offset
    TPdfObjectNumber root;
    std::optional<TPdfObjectNumber> info;
};

class TPdfRefTable {
public:
    // New objects take the number after the highest one used so far (the template's included).
    std::int64_t NextObjectNumber() { return ++highestObjectNumber; }
    void Register(std::int64_t number, std::int64_t offset, std::int64_t generation);

    // Appends "xref", the entries, the trailer and the end-of-file mark; `tableOffset` must
    // already hold the file offset of the "xref" keyword. A new document also lists object 0.
    void AppendAsText(std::string& out, bool listFreeObjectZero) const;

    std::vector<TPdfRefTabEntry> entries;
    std::int64_t highestObjectNumber = 0;
    std::int64_t tableOffset = 0;
    TPdfTrailer trailer;
};

} // namespace velmora::pdf
