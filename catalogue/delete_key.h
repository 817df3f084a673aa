#pragma once
// Delete in a data-bound edit field (the date fields of the books): empties the edit and
// sets the bound field to null. Answers whether the key was consumed.

#include <string>

namespace velmora {
namespace db {
class DataSet;
}
} // namespace velmora

namespace velmora::catalogue {

constexpr int tipkaDelete = 46;

bool obradiTipkuDelete(int keyCode, std::string& tekstPolja, db::DataSet& dataSet, const std::string& polje);

} // namespace velmora::catalogue
