#include "core/db/dump.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/db/script.h"

#include <algorithm>

namespace velmora::db {

namespace {

constexpr std::string_view headerPrefix = "-- velmora dump: table=";
constexpr std::string_view trailerPrefix = "-- velmora dump end: rows=";
constexpr std::size_t rowsPerStatement = 200;

std::string insertPrefix(const std::string& table) { return "insert into `" + table + "`("; }

std::string scratchName(const std::string& table) { return table + "_velmora_restore"; }

[[noreturn]] void notADump(const std::string& table, const std::string& why) {
    throw DbError(0, "Fajl nije ispravan snimak tabele \"" + table + "\": " + why + ". Tabela nije mijenjana.");
}

} // namespace

std::string dumpTable(Connection& connection, const std::string& table) {
    checkedIdentifier(table);
    ResultSet rows = connection.query("select * from `" + table + "`");
    std::string columns;
    for (const Column& column : rows.columns()) columns += (columns.empty() ? "`" : ",`") + column.name + "`";

    std::string out = std::string(headerPrefix) + table + "\n";
    for (std::size_t start = 0; start < rows.size(); start += rowsPerStatement) {
        out += insertPrefix(table) + columns + ") values";
        std::size_t stop = std::min(rows.size(), start + rowsPerStatement);
        for (std::size_t r = start; r < stop; ++r) {
            out += r == start ? "\n(" : ",\n(";
            for (std::size_t c = 0; c < rows.columns().size(); ++c) {
                if (c) out += ',';
                out += connection.literal(rows.rows()[r][c]);
            }
            out += ')';
        }
        out += ";\n";
    }
    out += std::string(trailerPrefix) + std::to_string(rows.size()) + "\n";
    return out;
}

namespace {

// A checked dump loaded into a temporary copy of its table, so that a failing row or a bad
// file leaves the real table untouched.
std::size_t loadScratch(Connection& connection, std::string_view dump, const std::string& table) {
    auto headerEnd = dump.find('\n');
    std::string_view header = dump.substr(0, headerEnd);
    if (!header.starts_with(headerPrefix)) notADump(table, "nedostaje zaglavlje snimka");
    std::string dumped(header.substr(headerPrefix.size()));
    if (!dumped.empty() && dumped.back() == '\r') dumped.pop_back();
    if (dumped != table) notADump(table, "snimak je od tabele \"" + dumped + "\"");

    auto trailer = dump.rfind(trailerPrefix);
    if (trailer == std::string_view::npos) notADump(table, "fajl je nepotpun");
    std::size_t expectedRows = std::strtoul(std::string(dump.substr(trailer + trailerPrefix.size())).c_str(), nullptr, 10);

    std::vector<std::string> statements = splitStatements(dump.substr(0, trailer));
    const std::string prefix = insertPrefix(table);
    for (const std::string& statement : statements)
        if (!statement.starts_with(prefix)) notADump(table, "sadrži naredbu koja nije unos u tu tabelu");

    const std::string scratch = scratchName(table);
    connection.execute("drop temporary table if exists `" + scratch + "`");
    connection.execute("create temporary table `" + scratch + "` like `" + table + "`");
    std::size_t inserted = 0;
    for (const std::string& statement : statements)
        inserted += connection.execute(insertPrefix(scratch) + statement.substr(prefix.size()));
    if (inserted != expectedRows) notADump(table, "broj redova ne odgovara zapisu na kraju fajla");
    return inserted;
}

void dropScratches(Connection& connection, const std::vector<TableDump>& dumps) {
    for (const TableDump& d : dumps) connection.execute("drop temporary table if exists `" + scratchName(d.table) + "`");
}

} // namespace

std::size_t restoreTable(Connection& connection, std::string_view dump, const std::string& table, RestoreMode mode) {
    return restoreTables(connection, {{dump, table}}, mode);
}

std::size_t restoreTables(Connection& connection, const std::vector<TableDump>& dumps, RestoreMode mode) {
    for (const TableDump& d : dumps) checkedIdentifier(d.table);
    std::size_t inserted = 0;
    try {
        for (const TableDump& d : dumps) inserted += loadScratch(connection, d.dump, d.table);
        for (const TableDump& d : dumps) {
            if (mode == RestoreMode::Replace) connection.execute("delete from `" + d.table + "`");
            connection.execute("insert into `" + d.table + "` select * from `" + scratchName(d.table) + "`");
        }
    } catch (...) {
        dropScratches(connection, dumps);
        throw;
    }
    dropScratches(connection, dumps);
    return inserted;
}

} // namespace velmora::db
