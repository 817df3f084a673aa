#pragma once
// The running number of the books of incoming invoices: one sequence over the domestic
// (`kuf`) and the import (`ukuf`) book, so that a number is used in only one of them.

#include "core/db/value.h"

#include <string>

namespace velmora {
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::books {

struct NoviBrojKUFa {
    int broj = 1;           // the largest number of both books + 1 (1 when both are empty)
    db::Value datumFakture; // the latest invoice date of both books, null when they are empty
};

// The numbers of both books other than `rbr` (0 for a row not yet numbered).
NoviBrojKUFa dajNoviBrojKUFa(db::Connection& konekcija, int rbr);

// Whether `rbr` is already the number of a row of either book.
bool brojKUFaZauzet(db::Connection& konekcija, int rbr);

// The server lock that serialises reading the largest number and storing a new row, per
// company database: two workstations storing at the same moment never get the same number.
std::string bravaBrojaKUFa(const std::string& bazaFirme);

} // namespace velmora::books
