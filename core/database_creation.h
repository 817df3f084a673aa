#pragma once
// Creating databases of one kind from the table catalogue: the archive databases
// (kreirajTabele) and "Kreiraj bazu podataka" of the administration window.

#include <functional>
#include <string>

namespace velmora {
namespace db {
class Connection;
}

// Creates the database and every table of the kind ("fi", "ma", "pr", "op") in it, each
// failing statement left out; loads no default rows. The connection stays on the database.
void kreirajTabele(db::Connection& globalna, const std::string& vrsta, const std::string& baza);

// The working database with the working copies of documents, then the company's prodaja
// database with every prodaja table of this application. Every statement is written to
// the log before it runs; the first error ends the work (DbError).
void kreirajBazuPodataka(db::Connection& radna, db::Connection& firme, const std::string& radnaBaza,
                         const std::string& bazaProdaje, const std::function<void(const std::string&)>& log);

} // namespace velmora
