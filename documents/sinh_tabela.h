#pragma once
// TMySinhTabela: runs one statement and loads the rows it returns into a table, possibly
// over another connection; or runs a statement that returns no rows.

#include <cstddef>
#include <string>

namespace velmora {
class Prompt;
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::documents {

class TMySinhTabela {
  public:
    // The connection of the query and that of the loader (they may be the same).
    TMySinhTabela(db::Connection& upit, db::Connection& punjac) : upit_(upit), punjac_(punjac) {}

    // The loader's target table ("database.table") and the query's statement.
    void postavi(std::string ciljnaTabela, std::string naredba);
    // Runs the statement and loads every row it returns into the target table, column by
    // column by name; answers the number of rows. Throws DbError when either side fails.
    std::size_t izvrsiIPrenesi();
    // Runs the statement only.
    void izvrsi();
    // Shows the statement text, so that the user can report what failed.
    void prikaziUpit(Prompt& prompt) const;

  private:
    db::Connection& upit_;
    db::Connection& punjac_;
    std::string ciljnaTabela_;
    std::string naredba_;
};

} // namespace velmora::documents
