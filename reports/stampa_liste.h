#pragma once
// The list print of a catalogue window (Ctrl+P): the print title, a rule, and one line per
// row of its data in data order with the value of every shown column, as a PDF.

#include "core/db/data_set.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::reports {

// Columns advance by their width in characters plus two, at twelve characters an inch (about
// an 11-point letter); the width is the longest value or title of the column, and 10 for a
// column of numbers. Rows that run below the page go on to the next one. Answers the number
// of pages.
int stampajListu(db::DataSet& podaci, const std::vector<std::string>& kolone, const std::string& naslov,
                 const std::filesystem::path& izlaz);

} // namespace velmora::reports
