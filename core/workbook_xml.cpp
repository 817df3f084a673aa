/*
 * Helpers the workbook reader and filler share for cell addresses and for element names that may
 * carry a namespace prefix. parseAddress and columnLetters convert between letters and columns
 * counted from 0: "AB8" gives (8, 27), and 27 gives "AB". localName and child compare names
 * without their prefix, so a sheet written with "x:" prefixes reads the same as one without.
 */
#include "core/workbook_xml.h"

#include <cctype>
#include <charconv>
#include <map>

namespace velmora::workbook_xml {

std::optional<std::pair<int, int>> parseAddress(const std::string& address) {
    std::size_t i = 0;
    int column = 0;
    while (i < address.size() && std::isalpha(static_cast<unsigned char>(address[i]))) {
        // The letters are base 26 without a zero digit: "AB" is 1·26 + 2 = 28, and one is
        // subtracted at the end to give column 27.
        column = column * 26 + (std::toupper(static_cast<unsigned char>(address[i])) - 'A' + 1);
        ++i;
    }
    // This refuses an address with no letters, with more than three letters, or with no digits
    // after the letters. The parse below also refuses trailing characters and row 0.
    if (i == 0 || i > 3 || i == address.size()) return std::nullopt;
    int row = 0;
    auto [end, ec] = std::from_chars(address.data() + i, address.data() + address.size(), row);
    if (ec != std::errc() || end != address.data() + address.size() || row < 1) return std::nullopt;
    return std::make_pair(row, column - 1);
}

std::string columnLetters(int column) {
    std::string letters;
    // For column 27, n is 28, which gives 'B'. Then n becomes 27/26 = 1, which gives 'A', so the
    // result is "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string_view localName(const char* name) {
    std::string_view text(name);
    auto colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_node c : node.children())
        if (localName(c.name()) == name) return c;
    return {};
}

std::string sheetPart(const pugi::xml_document& workbook, const pugi::xml_document& relationships,
                      const std::string& sheetName) {
    std::map<std::string, std::string> targets;
    for (pugi::xml_node rel : child(relationships, "Relationships").children())
        targets[rel.attribute("Id").value()] = rel.attribute("Target").value();
    for (pugi::xml_node entry : child(child(workbook, "workbook"), "sheets").children()) {
        if (localName(entry.name()) != "sheet" || sheetName != entry.attribute("name").value()) continue;
        std::string relation;
        for (pugi::xml_attribute attribute : entry.attributes())
            if (localName(attribute.name()) == "id" && std::string_view(attribute.name()) != "sheetId")
                relation = attribute.value();
        auto target = targets.find(relation);
        // A sheet whose relationship has no target gives an empty name, just as an unknown sheet
        // name does.
        if (target == targets.end()) return {};
        // "worksheets/sheet1.xml" is relative to "xl/"; "/xl/worksheets/sheet1.xml" is absolute.
        if (!target->second.empty() && target->second.front() == '/') return target->second.substr(1);
        return "xl/" + target->second;
    }
    return {};
}

} // namespace velmora::workbook_xml
