/*
 * Writes the cross-reference table and trailer as text, ending lines with carriage returns.
 */
#include "reports/pdf/pdf_xref.h"

#include "reports/pdf/pdf_number.h"

namespace velmora::pdf {

namespace {

void AppendReference(std::string& out, const TPdfObjectNumber& object) {
    AppendNumber(out, object.number);
    out += ' ';
    AppendNumber(out, object.generation);
    out += " R\r";
}

} // namespace

void TPdfRefTable::Register(std::int64_t number, std::int64_t offset, std::int64_t generation) {
    entries.push_back({number, offset, generation, 'n'});
}

void TPdfRefTable::AppendAsText(std::string& out, bool listFreeObjectZero) const {
    out += "xref\r";
    // Each entry line is twenty bytes: a ten-digit offset, a space, a five-digit generation, a
    // space, the type, then "\r\n".
    if (listFreeObjectZero) out += "0 1\r0000000000 65535 f\r\n";
    for (const auto& entry : entries) {
        // Each entry gets a one-entry subsection, so the registered numbers need not be
        // consecutive.
        AppendNumber(out, entry.number);
        out += " 1\r";
        AppendZeroPadded(out, entry.offset, 10);
        out += ' ';
        AppendZeroPadded(out, entry.generation, 5);
        out += ' ';
        out += entry.type;
        out += "\r\n";
    }
    out += "trailer\r<<\r/Size ";
    AppendNumber(out, trailer.size);
    out += '\r';
    // /Prev is written only when set, which links an update to the template's own table.
    if (trailer.prev) {
        out += "/Prev ";
        AppendNumber(out, *trailer.prev);
        out += '\r';
    }
    out += "/Root ";
    AppendReference(out, trailer.root);
    if (trailer.info) {
        out += "/Info ";
        AppendReference(out, *trailer.info);
    }
    out += ">>\rstartxref\r";
    AppendNumber(out, tableOffset);
    out += "\r%%EOF\r";
}

} // namespace velmora::pdf
