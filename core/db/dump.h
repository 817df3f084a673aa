#pragma once
// A table's rows as an SQL file, and such a file run back.
//
// The file starts with the line "-- velmora dump: table=<name>", holds only
// "insert into `<name>`(<columns>) values(…),(…);" statements that name their columns, so it
// can be loaded into a table whose columns were later extended, and ends with the line
// "-- velmora dump end: rows=<n>". Restoring reads the whole file with a strict reader before
// it touches the table: every value must be a literal (a quoted string, a number, NULL), and
// a file of another table, a truncated file, a file with any other statement, a comment or an
// expression in it is refused with a message and the table stays as it was. The rows are
// loaded aside first and then put into the tables in one transaction.

#include <functional>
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

// Checked dumps loaded aside, each into a temporary copy of its table named asideTable(table),
// for `use` to take rows from; the copies are dropped afterwards, also when `use` throws.
// Answers the number of rows loaded.
std::size_t withDumpsAside(Connection& connection, const std::vector<TableDump>& dumps,
                           const std::function<void()>& use);
std::string asideTable(const std::string& table);

} // namespace velmora::db
