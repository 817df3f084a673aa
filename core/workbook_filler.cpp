/*
 * Edits one worksheet's XML in memory and writes it back through WorkbookZip. fillWorkbookCells
 * resolves the sheet's part, collects its merged ranges, and finds or creates sheetData. It then
 * gives every row and cell an explicit "r", so that rowElement and cellElement can find elements,
 * or insert them in order, by number. Each requested cell must pass the address, bounds, merge,
 * character and formula checks before writeText replaces its content with an inline string. A
 * refused cell is recorded and the loop goes on. The part is saved and the file replaced only when
 * at least one cell was written.
 */
#include "core/workbook_filler.h"

#include "core/fault_point.h"
#include "core/workbook_xml.h"
#include "core/workbook_zip.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

namespace velmora {

namespace {

using workbook_xml::child;
using workbook_xml::columnLetters;
using workbook_xml::localName;
using workbook_xml::parseAddress;

// The last row (from 1) and last column index (from 0) a sheet can have. Checking them is needed,
// because parseAddress accepts three letters up to "ZZZ".
constexpr int kLastRow = 1048576;
constexpr int kLastColumn = 16383; // XFD

std::string fileText(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& reason) {
    WorkbookZip::fail(file, WorkbookZip::Mode::change, reason);
}

// Well-formed UTF-8 without the control characters that XML 1.0 cannot carry.
bool cellCanHold(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            // Tab, line feed and carriage return are the only control characters allowed.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            ++p;
            continue;
        }
        // The lead byte fixes the sequence length. C2–DF gives 2 bytes, E0 and above gives 3, and
        // F0–F4 gives 4. The lead bytes C0 and C1 and the continuation bytes 80–BF give 0 and are
        // refused.
        int length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        if (length == 0 || end - p < length) return false;
        unsigned int code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        const unsigned int least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        // This refuses overlong forms (E0 80 80 decodes to 0, which is below 0x800), code points
        // above 0x10FFFF, surrogates, and the two noncharacters FFFE and FFFF.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
            code == 0xFFFF)
            return false;
        p += length;
    }
    return true;
}

// Rows count from 1 and columns from 0, as parseAddress gives them.
struct Range {
    int firstRow, firstColumn, lastRow, lastColumn;
};

std::vector<std::pair<std::string, Range>> mergedRanges(const pugi::xml_node& worksheet) {
    std::vector<std::pair<std::string, Range>> ranges;
    for (pugi::xml_node merge : child(worksheet, "mergeCells").children()) {
        if (localName(merge.name()) != "mergeCell") continue;
        const std::string ref = merge.attribute("ref").value();
        const auto colon = ref.find(':');
        // A ref without a colon or with an unreadable end, such as a single-cell ref, gives no
        // range. Each kept range also keeps its text ("B2:D3") for the refusal message.
        if (colon == std::string::npos) continue;
        auto first = parseAddress(ref.substr(0, colon));
        auto last = parseAddress(ref.substr(colon + 1));
        if (first && last) ranges.push_back({ref, {first->first, first->second, last->first, last->second}});
    }
    return ranges;
}

// Gives every row and cell its "r" attribute (a row or cell may leave it out and follow
// the one before it), so that new ones can be put in order by their numbers.
void numberRowsAndCells(pugi::xml_node sheetData) {
    int rowNumber = 0;
    for (pugi::xml_node row : sheetData.children()) {
        if (localName(row.name()) != "row") continue;
        if (row.attribute("r"))
            rowNumber = row.attribute("r").as_int();
        else
            row.append_attribute("r") = ++rowNumber;
        int column = -1;
        for (pugi::xml_node c : row.children()) {
            if (localName(c.name()) != "c") continue;
            if (auto address = parseAddress(c.attribute("r").value()); address) {
                column = address->second;
                continue;
            }
            ++column;
            // An "r" that is present but is not an address is overwritten with the computed one.
            if (c.attribute("r"))
                c.attribute("r") = (columnLetters(column) + std::to_string(rowNumber)).c_str();
            else
                c.append_attribute("r") = (columnLetters(column) + std::to_string(rowNumber)).c_str();
        }
    }
}

// The element name with the prefix the sheet uses for its own elements ("x:row").
std::string named(const pugi::xml_node& like, const char* name) {
    // The prefix is taken from the element given: "x:sheetData" yields "x:row", and an unprefixed
    // name yields the bare name.
    const std::string_view full(like.name());
    const auto colon = full.rfind(':');
    return colon == std::string_view::npos ? std::string(name)
                                           : std::string(full.substr(0, colon + 1)) + name;
}

// Relies on rows being in ascending "r" order, as numberRowsAndCells leaves them. With rows 2 and
// 5, asking for 4 inserts a new row before 5, and asking for 7 appends one.
pugi::xml_node rowElement(pugi::xml_node sheetData, int row) {
    for (pugi::xml_node r : sheetData.children()) {
        if (localName(r.name()) != "row") continue;
        const int number = r.attribute("r").as_int();
        if (number == row) return r;
        if (number > row) {
            pugi::xml_node added = sheetData.insert_child_before(named(sheetData, "row").c_str(), r);
            added.append_attribute("r") = row;
            return added;
        }
    }
    pugi::xml_node added = sheetData.append_child(named(sheetData, "row").c_str());
    added.append_attribute("r") = row;
    return added;
}

// Cells must be in ascending column order. A cell whose "r" does not parse is passed over, and
// after numbering there is none.
pugi::xml_node cellElement(pugi::xml_node row, int rowNumber, int column) {
    const std::string address = columnLetters(column) + std::to_string(rowNumber);
    for (pugi::xml_node c : row.children()) {
        if (localName(c.name()) != "c") continue;
        auto at = parseAddress(c.attribute("r").value());
        if (!at) continue;
        if (at->second == column) return c;
        if (at->second > column) {
            pugi::xml_node added = row.insert_child_before(named(row, "c").c_str(), c);
            added.append_attribute("r") = address.c_str();
            return added;
        }
    }
    // A new cell may lie outside the columns the row announces as its span; the span is only
    // a hint, so it goes rather than being wrong.
    row.remove_attribute("spans");
    pugi::xml_node added = row.append_child(named(row, "c").c_str());
    added.append_attribute("r") = address.c_str();
    return added;
}

void writeText(pugi::xml_node cell, const std::string& text) {
    // Every child is removed, whether value, formula or inline string, along with the type. An
    // empty text therefore leaves a cell that keeps its style and holds no value.
    while (cell.first_child())
        cell.remove_child(cell.first_child());
    cell.remove_attribute("t");
    if (text.empty()) return;
    cell.append_attribute("t") = "inlineStr";
    pugi::xml_node t = cell.append_child(named(cell, "is").c_str()).append_child(named(cell, "t").c_str());
    // Leading or trailing whitespace is marked so that it is kept as typed.
    const bool edges = std::isspace(static_cast<unsigned char>(text.front())) ||
                       std::isspace(static_cast<unsigned char>(text.back()));
    if (edges) t.append_attribute("xml:space") = "preserve";
    t.text().set(text.c_str());
}

// sheetData follows these elements of a worksheet and comes before all the others.
pugi::xml_node sheetDataOf(pugi::xml_node worksheet) {
    // A missing sheetData is created after the last of the listed elements present, or first if
    // there is none.
    if (pugi::xml_node data = child(worksheet, "sheetData")) return data;
    pugi::xml_node after;
    for (pugi::xml_node c : worksheet.children()) {
        const std::string_view name = localName(c.name());
        if (name == "sheetPr" || name == "dimension" || name == "sheetViews" || name == "sheetFormatPr" ||
            name == "cols")
            after = c;
    }
    const std::string name = named(worksheet, "sheetData");
    return after ? worksheet.insert_child_after(name.c_str(), after) : worksheet.prepend_child(name.c_str());
}

} // namespace

std::string olderFormatMessage(const std::filesystem::path& file) {
    return "Excel fajl " + fileText(file) +
           " je u starom formatu (.xls), u koji se ne može upisivati. Otvorite ga u Excelu i sačuvajte kao "
           ".xlsx "
           "(ili kao .xlsm, ako ima makroe), pa pokušajte ponovo.";
}

std::vector<UnwrittenCell> fillWorkbookCells(const std::filesystem::path& file, const std::string& sheetName,
                                             const std::vector<CellText>& cells) {
    // The older format is refused by name before the file is even checked for existence.
    if (isOlderWorkbookFormat(file)) throw WorkbookError(olderFormatMessage(file));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) fail(file, "fajl ne postoji.");

    WorkbookZip zip(file, WorkbookZip::Mode::change);
    const std::string part =
        workbook_xml::sheetPart(zip.xml("xl/workbook.xml"), zip.xml("xl/_rels/workbook.xml.rels"), sheetName);
    // An empty part name means the sheet is not listed or its relationship has no target.
    if (part.empty())
        throw WorkbookError("U Excel fajlu " + fileText(file) + " nema lista \"" + sheetName + "\".");
    pugi::xml_document sheet = zip.xml(part);
    pugi::xml_node worksheet = child(sheet, "worksheet");
    if (!worksheet) fail(file, "list \"" + sheetName + "\" nije ispravan.");
    const auto merged = mergedRanges(worksheet);
    pugi::xml_node sheetData = sheetDataOf(worksheet);
    // Numbering must come before any lookup, because rowElement and cellElement only compare
    // explicit numbers.
    numberRowsAndCells(sheetData);

    std::vector<UnwrittenCell> unwritten;
    bool changed = false;
    for (const CellText& cell : cells) {
        auto address = parseAddress(cell.address);
        if (!address) {
            unwritten.push_back({cell.address, "nije adresa ćelije."});
            continue;
        }
        const auto [row, column] = *address;
        if (row > kLastRow || column > kLastColumn) {
            unwritten.push_back({cell.address, "ćelija je izvan lista."});
            continue;
        }
        // The first cell of a merged range may be written; every other cell inside the range is
        // refused.
        auto inside = std::find_if(merged.begin(), merged.end(), [&](const auto& m) {
            const Range& r = m.second;
            return row >= r.firstRow && row <= r.lastRow && column >= r.firstColumn &&
                   column <= r.lastColumn && !(row == r.firstRow && column == r.firstColumn);
        });
        if (inside != merged.end()) {
            unwritten.push_back({cell.address, "ćelija je unutar spojenih ćelija " + inside->first +
                                                   ", a upisuje se samo u prvu od njih."});
            continue;
        }
        if (!cellCanHold(cell.text)) {
            unwritten.push_back(
                {cell.address, "vrijednost sadrži znakove koji se ne mogu upisati u ćeliju."});
            continue;
        }
        pugi::xml_node element = cellElement(rowElement(sheetData, row), row, column);
        // A cell with a formula is found, not created, so its formula stays untouched.
        if (child(element, "f")) {
            unwritten.push_back({cell.address, "ćelija sadrži formulu."});
            continue;
        }
        writeText(element, cell.text);
        changed = true;
    }
    // With nothing written, the file is left exactly as it was and is never rewritten.
    if (!changed) return unwritten;

    std::ostringstream text;
    // Raw formatting adds no whitespace between elements.
    sheet.save(text, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string data = text.str();
    zip.replaceAndClose(part, data);
    return unwritten;
}

} // namespace velmora
