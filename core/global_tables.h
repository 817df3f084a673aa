#pragma once
// The global database and its tables, created at every start when missing.

#include <string>
#include <string_view>

namespace velmora {
namespace db {
class Connection;
}

// The name of the global database: the setting global_database of connection.conf or
// VELMORA_GLOBAL_DATABASE, "zalvo" when neither is set. Read once per process and checked
// to be a plain database name (a DbError otherwise).
const std::string& globalDatabase();
// A global table qualified with the global database: "zalvo.firma".
std::string globalTable(std::string_view table);

// Creates the global database when the server has none, makes it the connection's
// database, runs the creation statement of every global table (a failing one is left out)
// and makes sure the four kinds of company database exist in `vbaze`.
void kreirajGlobalneTabele(db::Connection& globalna);

} // namespace velmora
