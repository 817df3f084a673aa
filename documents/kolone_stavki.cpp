/*
 * Builds the column lists of the article and service item grids and formats their cells.
 * Quantities always get three decimals and the other amounts two. Prices take the company's
 * rounding setting, clamped by `decimaleCijene`. `koloneArtikala` can add a purchase-price column,
 * while `tekstCelije` formats one value by the decimals of its column.
 */
#include "documents/kolone_stavki.h"

#include "core/bosnian_number.h"
#include "core/db/value.h"

#include <algorithm>

namespace velmora::documents {

namespace {

constexpr int decimaleKolicine = 3;
constexpr int decimaleIznosa = 2;

} // namespace

// Example: a setting of 6 gives 4 decimals and a setting of -1 gives 0. Values from 0 to 4 pass
// through unchanged.
int decimaleCijene(int zaokruzenje) {
    return std::clamp(zaokruzenje, 0, 4);
}

std::vector<KolonaStavki> koloneArtikala(int zaokruzenje, bool nabavnaCijena) {
    const int c = decimaleCijene(zaokruzenje);
    std::vector<KolonaStavki> kolone = {{"Šifra", "artikalid"},
                                        {"Naziv", "nazivArtikla"},
                                        {"Količina", "kolicina", decimaleKolicine},
                                        {"Cijena bez PDV", "cijena", c},
                                        {"Popust %", "popproc", decimaleIznosa},
                                        {"Popust", "popust", decimaleIznosa},
                                        {"PDV", "porez", decimaleIznosa},
                                        {"Iznos", "iznos", decimaleIznosa}};
    // Position 4 is just after "Cijena bez PDV" and before "Popust %". The purchase price uses the
    // same decimals as the selling price.
    if (nabavnaCijena) kolone.insert(kolone.begin() + 4, {"Nabavna cijena", "ncijena", c});
    return kolone;
}

std::vector<KolonaStavki> koloneUsluga(int zaokruzenje) {
    return {{"Šifra", "uslugaid"},
            {"Naziv", "nazivUsluge"},
            {"Količina", "kolicina", decimaleKolicine},
            {"Cijena bez PDV", "cijena", decimaleCijene(zaokruzenje)},
            {"Popust", "popust", decimaleIznosa},
            {"PDV", "porez", decimaleIznosa},
            {"Iznos", "iznos", decimaleIznosa},
            {"Od", "datumOd"},
            {"Do", "datumDo"}};
}

// Null is tested first, so a null never reaches the number parser. A column with a negative
// decimal count keeps the stored text. A value that `procitajBroj` cannot read is also shown as
// stored, not as an error.
std::string tekstCelije(const db::Value& vrijednost, int decimale) {
    if (vrijednost.isNull()) return {};
    if (decimale < 0) return vrijednost.asString();
    const auto broj = procitajBroj(vrijednost.asString());
    return broj ? napisiBroj(*broj, decimale) : vrijednost.asString();
}

} // namespace velmora::documents
