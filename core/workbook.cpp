/*
 * Loads a whole workbook into memory as text cells keyed by row and column. open picks the reader
 * by the file name's ending. openXlsx reads the shared strings, then the relationship targets,
 * then each sheet listed in "xl/workbook.xml" through readXlsxSheet. openXls walks every sheet and
 * cell through FreeXL. Both readers fill a Sheet through put, which also tracks the highest row,
 * and both turn floating numbers into text with numberText. A file that cannot be read ends in
 * WorkbookZip::fail or a thrown WorkbookError.
 */
#include "core/workbook.h"

#include "core/text_case.h"
#include "core/workbook_xml.h"
#include "core/workbook_zip.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <freexl.h>
#include <memory>
#include <pugixml.hpp>

namespace velmora {

namespace {

using workbook_xml::child;
using workbook_xml::localName;
using workbook_xml::parseAddress;

std::string fileText(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& reason) {
    WorkbookZip::fail(file, WorkbookZip::Mode::read, reason);
}

// Every <t> below a node, joined: rich text of a shared or inline string.
std::string joinedText(const pugi::xml_node& node) {
    // Runs are read recursively. Any other child, such as a phonetic run, adds nothing.
    std::string text;
    for (pugi::xml_node c : node.children()) {
        const std::string_view name = localName(c.name());
        if (name == "t")
            text += c.text().get();
        else if (name == "r")
            text += joinedText(c);
    }
    return text;
}

// "worksheets/sheet1.xml" relative to "xl/", or an absolute "/xl/worksheets/sheet1.xml".
std::string partName(const std::string& target) {
    if (!target.empty() && target.front() == '/') return target.substr(1);
    return "xl/" + target;
}

// Cells that resolve to no text or to empty text are never stored, so Sheet::cell gives nothing
// for them.
void readXlsxSheet(const pugi::xml_document& document, const std::vector<std::string>& shared, Sheet& sheet) {
    pugi::xml_node data = child(child(document, "worksheet"), "sheetData");
    int rowNumber = 0;
    for (pugi::xml_node row : data.children()) {
        if (localName(row.name()) != "row") continue;
        // A row without "r" follows the one before it, so the first unnumbered row is row 1.
        rowNumber = row.attribute("r") ? row.attribute("r").as_int() : rowNumber + 1;
        // Column starts one before 0 in each row, so an unaddressed cell lands one past the
        // previous cell. An addressed cell resets both the row and the column that later
        // unaddressed cells count from.
        int column = -1;
        for (pugi::xml_node c : row.children()) {
            if (localName(c.name()) != "c") continue;
            ++column;
            int cellRow = rowNumber;
            if (auto address = parseAddress(c.attribute("r").value()); address) {
                cellRow = address->first;
                column = address->second;
            }
            const std::string type = c.attribute("t").value();
            const pugi::xml_node v = child(c, "v");
            std::optional<std::string> text;
            if (type == "inlineStr") {
                text = joinedText(child(c, "is"));
            } else if (!v) {
                continue;
            } else if (type == "s") {
                // The default argument makes a missing or non-numeric index equal to
                // shared.size(). That index is out of range, so the cell gets no text.
                const std::size_t index = static_cast<std::size_t>(v.text().as_ullong(shared.size()));
                if (index < shared.size()) text = shared[index];
            } else if (type == "str") {
                text = v.text().get();
            } else if (type == "b") {
                text = v.text().as_int() ? "TRUE" : "FALSE";
            } else if (type == "e") {
                continue; // "#N/A", "#REF!": a cell that cannot be read
            } else {
                // Plain numbers are parsed with from_chars and must be consumed whole; text with
                // trailing characters leaves the cell empty.
                const std::string raw = v.text().get();
                double number = 0;
                auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), number);
                if (ec == std::errc() && end == raw.data() + raw.size()) text = numberText(number);
            }
            if (text && !text->empty()) sheet.put(cellRow, column, std::move(*text));
        }
    }
}

} // namespace

// Whole numbers below 1e15 are written in fixed notation, so 1e14 becomes "100000000000000" and
// not "1e+14". Every other value uses the shortest round-trip form: 0.51 gives "0.51", and 1e20
// gives "1e+20".
std::string numberText(double value) {
    char buffer[64];
    const bool whole = std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value);
    auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                        : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool isOlderWorkbookFormat(const std::filesystem::path& file) {
    const std::string name = file.string();
    if (name.size() < 3) return false;
    // Only the last three characters count, so "book.XLS" is true and "book.xlsx" is false.
    return lowerCase(name.substr(name.size() - 3)) == "xls";
}

std::optional<std::string> Sheet::cell(const std::string& address) const {
    auto parsed = parseAddress(address);
    if (!parsed) return std::nullopt;
    return cell(parsed->first, parsed->second);
}

std::optional<std::string> Sheet::cell(int row, int column) const {
    auto it = cells_.find({row, column});
    if (it == cells_.end()) return std::nullopt;
    return it->second;
}

void Sheet::put(int row, int column, std::string text) {
    // A second put to the same cell replaces its text, and lastRow_ only ever grows.
    cells_[{row, column}] = std::move(text);
    if (row > lastRow_) lastRow_ = row;
}

Workbook Workbook::open(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload does not throw, so a missing path, a directory or an unreadable path
    // all fail here with one message.
    if (!std::filesystem::is_regular_file(file, error)) fail(file, "fajl ne postoji.");
    return isOlderWorkbookFormat(file) ? openXls(file) : openXlsx(file);
}

const Sheet& Workbook::sheet(const std::string& name) const {
    auto it = sheets_.find(name);
    if (it == sheets_.end())
        throw WorkbookError("U Excel fajlu " + fileText(file_) + " nema lista \"" + name + "\".");
    return it->second;
}

Workbook Workbook::openXlsx(const std::filesystem::path& file) {
    Workbook workbook;
    workbook.file_ = file;
    WorkbookZip zip(file, WorkbookZip::Mode::read);

    // Shared strings are read before any sheet, because readXlsxSheet turns "s" cells into text by
    // their index in this list.
    std::vector<std::string> shared;
    pugi::xml_document strings = zip.xml("xl/sharedStrings.xml", false);
    for (pugi::xml_node si : child(strings, "sst").children())
        if (localName(si.name()) == "si") shared.push_back(joinedText(si));

    std::map<std::string, std::string> targets;
    pugi::xml_document rels = zip.xml("xl/_rels/workbook.xml.rels", true);
    for (pugi::xml_node rel : child(rels, "Relationships").children())
        targets[rel.attribute("Id").value()] = rel.attribute("Target").value();

    pugi::xml_document book = zip.xml("xl/workbook.xml", true);
    for (pugi::xml_node entry : child(child(book, "workbook"), "sheets").children()) {
        if (localName(entry.name()) != "sheet") continue;
        std::string relation;
        // The relationship id is taken by its local name "id", whatever its namespace prefix is.
        for (pugi::xml_attribute attribute : entry.attributes())
            if (localName(attribute.name()) == "id" && std::string_view(attribute.name()) != "sheetId")
                relation = attribute.value();
        auto target = targets.find(relation);
        // A sheet entry whose relationship has no target is skipped and does not appear in
        // sheetNames.
        if (target == targets.end()) continue;
        const std::string name = entry.attribute("name").value();
        Sheet& sheet = workbook.sheets_[name];
        workbook.names_.push_back(name);
        pugi::xml_document part = zip.xml(partName(target->second), true);
        readXlsxSheet(part, shared, sheet);
    }
    return workbook;
}

Workbook Workbook::openXls(const std::filesystem::path& file) {
    const void* handle = nullptr;
    if (freexl_open(file.string().c_str(), &handle) != FREEXL_OK) {
        // A handle FreeXL hands back even on failure is closed before fail throws.
        if (handle) freexl_close(handle);
        fail(file, "fajl nije ispravan .xls fajl.");
    }
    // From here on, the handle is closed on every exit, including a fail that throws.
    std::unique_ptr<const void, int (*)(const void*)> closer(handle, freexl_close);
    Workbook workbook;
    workbook.file_ = file;
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        fail(file, "listovi se ne mogu pročitati.");
    for (unsigned short index = 0; index < count; ++index) {
        const char* name = nullptr;
        // A sheet whose name, selection or dimensions cannot be read is skipped rather than
        // failing the workbook.
        if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK || !name) continue;
        if (freexl_select_active_worksheet(handle, index) != FREEXL_OK) continue;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) continue;
        Sheet& sheet = workbook.sheets_[name];
        workbook.names_.push_back(name);
        for (unsigned int row = 0; row < rows; ++row)
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) continue; // unreadable
                std::string text;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    text = std::to_string(value.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = numberText(value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    // FreeXL gives dates and times as text, and that text is kept as given.
                    if (value.value.text_value) text = value.value.text_value;
                    break;
                default:
                    break;
                }
                // FreeXL counts rows from 0, so 1 is added to match Sheet's rows from 1; columns
                // already count from 0 on both sides.
                if (!text.empty()) sheet.put(static_cast<int>(row) + 1, column, std::move(text));
            }
    }
    return workbook;
}

} // namespace velmora
