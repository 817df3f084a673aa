#pragma once
// A table's rows as an SQL file, and such a file run back.
//
// The file starts with the line "-- velmora dump: table=<name>" and holds only
// "insert into `<name>`(<columns>) values(…),(…);" statements that name their columns, so it
// can be loaded into a table whose columns were later extended. Restoring checks the whole
// file before it touches the table: a file of another table, a truncated file or a file that
// is not a dump at all is refused with a message and the table stays as it was.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::db {

class Connection;

std::string dumpTable(Connection& connection, const std::string& table);

enum class RestoreMode {
    Append,  // add the rows to what the table holds
    Replace, // empty the table first
};

// Answers the number of rows inserted; throws DbError with a Bosnian message when the
// file is not a dump of `table` or a statement fails.
std::size_t restoreTable(Connection& connection, std::string_view dump, const std::string& table,
                         RestoreMode mode);

// Several tables restored together: every file is checked and loaded aside before the first
// table is touched, so a bad file of one table leaves all of them as they were.
struct TableDump {
    std::string_view dump;
    std::string table;
};
std::size_t restoreTables(Connection& connection, const std::vector<TableDump>& dumps, RestoreMode mode);

} // namespace velmora::db
