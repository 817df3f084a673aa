#pragma once
// The rows of one result, fully read from the server.

#include "core/db/value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::db {

struct Column {
    std::string name;
    std::string table;
    unsigned type = 0;        // the server's field type code
    bool numeric = false;     // numbers are written unquoted by dumps and copies
    unsigned decimals = 0;    // the server's count of decimals (31 and more: any)
    unsigned long length = 0; // the display width, digits with sign and point for numbers
    bool isUnsigned = false;
};

class ResultSet {
  public:
    ResultSet() = default;
    ResultSet(std::vector<Column> columns, std::vector<std::vector<Value>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

    const std::vector<Column>& columns() const { return columns_; }
    const std::vector<std::vector<Value>>& rows() const { return rows_; }
    std::vector<std::vector<Value>>& rows() { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    // Index of a column by name, compared case-insensitively as the server does; -1 if absent.
    int columnIndex(std::string_view name) const;
    // Value of the named column in row `row`; throws DbError when the column does not exist.
    const Value& at(std::size_t row, std::string_view column) const;

  private:
    std::vector<Column> columns_;
    std::vector<std::vector<Value>> rows_;
};

} // namespace velmora::db
