#pragma once
// The rows of a book of incoming invoices for a range of months, as the book prints and
// exports read them: every stored column of the book and the supplier's name,
// identification and tax number, ordered by month and running number.

#include "books/otvaranje_kufa.h"
#include "core/db/result_set.h"

#include <string>

namespace velmora {
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::books {

// Months outside 1 to 12, or `doMjeseca` before `odMjeseca`, are refused with a DbError that
// says so in Bosnian.
db::ResultSet redoviKUFa(db::Connection& konekcija, KnjigaKUFa knjiga, int godina, int odMjeseca,
                         int doMjeseca, const std::string& tabelaPartnera = "partner");

} // namespace velmora::books
