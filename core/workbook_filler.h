#pragma once
// Writing text into the cells of one sheet of an ".xlsx"/".xlsm" workbook in place. Only
// that sheet's XML part is rewritten; every other part of the file (styles, shared strings,
// other sheets, the macro part "xl/vbaProject.bin") is carried over unchanged. Values are
// written as inline strings, so the shared-string table is not touched; a cell keeps its
// style. The file is replaced as a whole when it is closed, so a failure or a crash before
// that leaves it as it was.

#include "core/workbook.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

struct CellText {
    std::string address; // "F13", "AB8"
    std::string text;    // an empty text empties the cell's value
};

// A cell that could not be written, with the reason in Bosnian.
struct UnwrittenCell {
    std::string address;
    std::string reason;
};

// Writes the cells, in the order given, and returns those that could not be written (an
// address that is not a cell address or lies outside a sheet, a cell inside merged cells
// other than their first, a cell holding a formula, a text with characters a cell cannot
// hold). Throws WorkbookError, with a Bosnian message naming the file, when the file cannot
// be filled at all: a missing or damaged file, an ".xls" file of the older format (the
// message says to save it as ".xlsx"/".xlsm"), a workbook without the sheet.
std::vector<UnwrittenCell> fillWorkbookCells(const std::filesystem::path& file, const std::string& sheetName,
                                             const std::vector<CellText>& cells);

// The message for a file of the older ".xls" format, which cannot be filled.
std::string olderFormatMessage(const std::filesystem::path& file);

} // namespace velmora
