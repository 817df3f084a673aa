#pragma once
// The global database `zalvo` and its tables, created at every start when missing.

namespace velmora {

namespace db {
class Connection;
}

// Creates `zalvo` when the server has none, makes it the connection's database, runs the
// creation statement of every global table (a failing one is left out) and makes sure
// the four kinds of company database exist in `vbaze`.
void kreirajGlobalneTabele(db::Connection& globalna);

} // namespace velmora
