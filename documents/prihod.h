#pragma once
// Document totals from the items and the split of a document's revenue into goods,
// services and other: the revenue basis that the KIF shares with the document window.

#include <string>

namespace velmora {
class Prompt;
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::documents {

// RekalkUkupno: on the working database, the header totals of the document (discount,
// VAT, total with VAT, purchase value) summed from its stored items, all statements in
// one batch. A failure shows "Greška pri rekalkulaciji ukupno?".
void RekalkUkupno(db::Connection& radna, const std::string& dokumentId, Prompt& prompt);

// RekalkPrihod: the revenue split of the document rebuilt from nothing by `osnov` (the
// setting defOsnovPrihodaZaKontKIF) and written to the header. A failure shows
// "Greška pri rekalkulaciji prihoda?".
void RekalkPrihod(db::Connection& radna, const std::string& dokumentId, const std::string& osnov,
                  Prompt& prompt);

struct Prihod {
    double roba = 0, usluge = 0, ostalo = 0;
};

// The split of a document with none yet: the whole total (or the total less VAT, by `osnov`)
// in one part.
Prihod automatskiPrihod(const std::string& osnov, double ukupnoSaPDV, double pdv);

// rasporediPrihod: with automatic assignment and an empty split, the whole total (or the
// total less VAT, by `osnov`) goes to one part; then the size of the split is checked
// against the size of the total with and without VAT (a complaint's amounts are negative).
// A recomputed goods part is told as a notice, the warnings in a box, with the amounts
// written as a Bosnian reader writes them; the values stand.
void rasporediPrihod(Prihod& prihod, bool automatski, const std::string& osnov, double ukupnoSaPDV,
                     double pdv, Prompt& prompt);

} // namespace velmora::documents
