#pragma once
// The tables of an existing installation, created with the old MyISAM engine, are converted
// to InnoDB once, after one question, so that storing a document and the other writes of
// several statements are transactions there as well. Columns, types, defaults and indexes
// stay as they are; only the engine changes.

#include <string>
#include <vector>

namespace velmora {
class Prompt;
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::admin {

// A database whose tables are to be converted, with the connection to its server.
struct BazaZaPretvaranje {
    db::Connection* konekcija = nullptr;
    std::string baza;
};

// The MyISAM tables of a database, by name.
std::vector<std::string> myIsamTabele(db::Connection& konekcija, const std::string& baza);

// When any table of the databases is MyISAM: asks once, and on "yes" converts each (ALTER
// TABLE ... ENGINE=InnoDB). A table that cannot be converted stays as it is and is named in
// the closing message. Answers the number of tables converted.
int ponudiPretvaranjeUInnoDB(const std::vector<BazaZaPretvaranje>& baze, Prompt& prompt);

} // namespace velmora::admin
