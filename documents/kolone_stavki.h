#pragma once
// The columns of the item grids and the decimals their numbers are shown with: quantities
// with three, prices with as many as `FAKTURA_zaokruzenje` says, other amounts with two;
// ids, names and dates as stored. The purchase-price column is there only for the kinds
// whose items carry a purchase price.

#include <string>
#include <vector>

namespace velmora {
namespace db {
class Value;
}
} // namespace velmora

namespace velmora::documents {

struct KolonaStavki {
    std::string naslov;
    std::string polje;
    int decimale = -1; // -1: shown as stored
};

// The decimals of a price with the setting's value: 0 to 4, as prices are stored with four.
int decimaleCijene(int zaokruzenje);

std::vector<KolonaStavki> koloneArtikala(int zaokruzenje, bool nabavnaCijena);
std::vector<KolonaStavki> koloneUsluga(int zaokruzenje);

// The text of a grid cell: a number with the column's decimals and a decimal comma; a column
// shown as stored, or a value that is no number, as it is; null as nothing.
std::string tekstCelije(const db::Value& vrijednost, int decimale);

} // namespace velmora::documents
