#pragma once
// Copies the rows of a query into a table, on the same or another server. The query's
// column names are the target's column names. Rows go in multi-row inserts.

#include <string>
#include <string_view>

namespace velmora::db {

class Connection;

std::size_t copyQueryToTable(Connection& source, std::string_view query, Connection& target,
                             const std::string& table);

} // namespace velmora::db
