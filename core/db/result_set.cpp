/*
 * Looks up columns by name in a result that has been read in full, comparing names without regard
 * to letter case; at() adds a check that the column exists.
 */
#include "core/db/result_set.h"

#include "core/db/error.h"

#include <strings.h>

namespace velmora::db {

int ResultSet::columnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string& column = columns_[i].name;
        // The sizes are compared first, so strncasecmp compares whole names: "ID" matches "id",
        // but "ids" does not.
        if (column.size() == name.size() && strncasecmp(column.data(), name.data(), name.size()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const Value& ResultSet::at(std::size_t row, std::string_view column) const {
    int index = columnIndex(column);
    if (index < 0) throw DbError(0, "Polje \"" + std::string(column) + "\" ne postoji u rezultatu upita.");
    // A missing column gives DbError, while a row out of range gives std::out_of_range from
    // vector::at.
    return rows_.at(row).at(static_cast<std::size_t>(index));
}

} // namespace velmora::db
