#pragma once
// Reading spreadsheet workbooks: a ".xlsx"/".xlsm" file as a zip of XML parts, a ".xls"
// file in the older binary format. A sheet is taken by its name and its cells by their
// address ("AB8") as text; a cell that holds no readable value (empty, an error) gives
// nothing, so that a caller can leave its own value alone.

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// A workbook or sheet that cannot be read; the message is Bosnian and names the file.
class WorkbookError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Sheet {
  public:
    // The cell's text; nothing for an empty, missing or unreadable cell. Numbers are written
    // without a needless fraction ("13", "0.51"), as they were typed.
    std::optional<std::string> cell(const std::string& address) const;
    std::optional<std::string> cell(int row, int column) const; // row from 1, column from 0
    int lastRow() const { return lastRow_; }

    void put(int row, int column, std::string text);

  private:
    std::map<std::pair<int, int>, std::string> cells_;
    int lastRow_ = 0;
};

class Workbook {
  public:
    // Opens the file; a name ending in "xls" (any case) is read in the older format, any
    // other in the newer one. Throws WorkbookError when the file cannot be read.
    static Workbook open(const std::filesystem::path& file);

    const std::vector<std::string>& sheetNames() const { return names_; }
    bool hasSheet(const std::string& name) const { return sheets_.count(name) != 0; }
    // Throws WorkbookError when there is no sheet of that name.
    const Sheet& sheet(const std::string& name) const;

  private:
    std::filesystem::path file_;
    std::vector<std::string> names_;
    std::map<std::string, Sheet> sheets_;

    static Workbook openXlsx(const std::filesystem::path& file);
    static Workbook openXls(const std::filesystem::path& file);
};

// The text of a number as a cell shows it: no exponent or trailing zeros for the values a
// form holds (identification numbers, percentages).
std::string numberText(double value);

// True when the path's last three characters are "xls" in any case.
bool isOlderWorkbookFormat(const std::filesystem::path& file);

} // namespace velmora
