/*
 * Reads item fields as numbers and rounds an item row's numeric columns before it is written. The
 * two column tables give each item table's stored decimals, and `zaokruziZaUpis` walks one of them
 * over the row.
 */
#include "documents/brojevi_stavke.h"

#include "core/bosnian_number.h"
#include "core/db/data_set.h"
#include "core/money.h"

namespace velmora::documents {

double brojPolja(const db::Value& vrijednost) {
    // Text that does not read as a number, the empty text included, counts as 0.
    return procitajBroj(vrijednost.asString()).value_or(0.0);
}

bool praznoPolje(const db::Value& vrijednost) {
    // Only the space character counts as a blank, so the empty text is empty and a tab is not.
    return vrijednost.asString().find_first_not_of(' ') == std::string::npos;
}

bool kolicinaPropusta(const std::string& tekst) {
    auto broj = procitajBroj(tekst);
    // "0" and "0,00" read as zero and hold Enter, and so does text that is not a number.
    return broj && *broj != 0.0;
}

const std::vector<DecimaleKolone>& decimaleArtdok() {
    static const std::vector<DecimaleKolone> kolone = {
        {"brojpaketa", 0}, {"kolicina", 2}, {"cijena", 4}, {"porez", 2},   {"popproc", 2},
        {"popust", 2},     {"iznos", 2},    {"masjed", 4}, {"ncijena", 4},
    };
    return kolone;
}

const std::vector<DecimaleKolone>& decimaleUsldok() {
    static const std::vector<DecimaleKolone> kolone = {
        {"brojpaketa", 0}, {"kolicina", 2}, {"izvedeno", 2}, {"naplaceno", 2}, {"cijena", 4},
        {"porez", 2},      {"popproc", 2},  {"popust", 2},   {"iznos", 2},
    };
    return kolone;
}

void zaokruziZaUpis(db::DataSet& stavka, const std::vector<DecimaleKolone>& kolone) {
    for (const DecimaleKolone& k : kolone) {
        db::Value vrijednost = stavka.field(k.kolona);
        // A null field is left as it is. Blank text becomes null, and other text is rounded:
        // "12,3456" in `kolicina` (2 decimals) is written as 12.35.
        if (vrijednost.isNull()) continue;
        stavka.setField(k.kolona, praznoPolje(vrijednost)
                                      ? db::Value::null()
                                      : db::Value::of(zaokruzi(brojPolja(vrijednost), k.decimale)));
    }
}

} // namespace velmora::documents
