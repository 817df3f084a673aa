/*
 * Copies a query's result into a table. The whole result is read into memory, then written with
 * multi-row inserts. The result's column names, each checked as an identifier, become the insert's
 * column list, and each value is written through the target connection's literal, so NULL stays
 * NULL.
 */
#include "core/db/bulk_copy.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"

#include <algorithm>

namespace velmora::db {

std::size_t copyQueryToTable(Connection& source, std::string_view query, Connection& target, const std::string& table) {
    checkedQualifiedIdentifier(table);
    ResultSet rows = source.query(query);
    if (rows.empty()) return 0;
    std::string columns;
    for (const Column& column : rows.columns())
        columns += (columns.empty() ? "`" : ",`") + checkedIdentifier(column.name) + "`";

    // A result of 1,234 rows goes in three inserts, of 500, 500 and 234 rows.
    constexpr std::size_t rowsPerStatement = 500;
    for (std::size_t start = 0; start < rows.size(); start += rowsPerStatement) {
        std::string sql = "insert into " + table + "(" + columns + ") values";
        std::size_t stop = std::min(rows.size(), start + rowsPerStatement);
        for (std::size_t r = start; r < stop; ++r) {
            sql += r == start ? "(" : ",(";
            for (std::size_t c = 0; c < rows.columns().size(); ++c) {
                if (c) sql += ',';
                sql += target.literal(rows.rows()[r][c]);
            }
            sql += ')';
        }
        target.execute(sql);
    }
    return rows.size();
}

} // namespace velmora::db
