#pragma once
// Pieces of the ".xlsx"/".xlsm" format shared by the workbook reader and the cell filler:
// cell addresses, element names without a namespace prefix, and the part that holds a sheet.

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::workbook_xml {

// "AB8" -> row 8, column 27 (from 0); nothing for a text that is not a cell address
// (one to three letters, then a row number from 1).
std::optional<std::pair<int, int>> parseAddress(const std::string& address);

// "AB" for column 27 (from 0).
std::string columnLetters(int column);

// Element and attribute names compared without a namespace prefix ("x:row" is "row").
std::string_view localName(const char* name);
pugi::xml_node child(const pugi::xml_node& node, std::string_view name);

// The zip entry of the sheet of that name, found through "xl/workbook.xml" and its
// relationships; empty when the workbook has no sheet of that name.
std::string sheetPart(const pugi::xml_document& workbook, const pugi::xml_document& relationships,
                      const std::string& sheetName);

} // namespace velmora::workbook_xml
