#pragma once
// Report definitions moved as a whole: all of them dumped to the file
// "C:\TEVOS\TABELE\izvjestaj_defiz.sql" and restored from it, and one report copied into the
// databases of every other company.

#include <functional>
#include <string>

namespace velmora {
class Prompt;
} // namespace velmora
namespace velmora::db {
class Connection;
}

namespace velmora::reports {

// "snimi definicije izvještaja" and "učitaj definicije izvještaja": after the user's yes,
// "OK" or "GREŠKA!". The connection is on the company database.
bool snimiDefinicije(db::Connection& conn, Prompt& prompt);
bool ucitajDefinicije(db::Connection& conn, Prompt& prompt);

// "kopiraj izvještaj u sve ostale firme": report `id` of `vlastitaBaza` replaces the report
// of that number in every other company database of this application; each step is written
// to `dnevnik`. False when there is no other database or the user declined.
bool kopirajIzvjestajUSveFirme(db::Connection& conn, const std::string& vlastitaBaza, int id, Prompt& prompt,
                               const std::function<void(const std::string&)>& dnevnik);

} // namespace velmora::reports
