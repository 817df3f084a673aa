#pragma once
// Numbers as the item fields hold them. A field holds the text the user typed (a decimal
// comma or a point) or the server's text; the rules read every field as a number, and the
// row is rounded to its columns' decimals before it is written, through the one rounding
// helper, so that a stored value never depends on how the server rounds a binary double.

#include <string>
#include <vector>

namespace velmora {
namespace db {
class DataSet;
class Value;
} // namespace db
} // namespace velmora

namespace velmora::documents {

// Empty or not a number: 0.
double brojPolja(const db::Value& vrijednost);
// Null or nothing but blanks.
bool praznoPolje(const db::Value& vrijednost);

// Enter moves on from a quantity field only when it holds a number other than 0.
bool kolicinaPropusta(const std::string& tekst);

struct DecimaleKolone {
    const char* kolona = nullptr;
    int decimale;
};

// The numeric columns of the item tables with their stored decimals.
const std::vector<DecimaleKolone>& decimaleArtdok();
const std::vector<DecimaleKolone>& decimaleUsldok();

// On a row in insert or edit: every listed column that holds something is written back
// rounded to its decimals; text that is not a number becomes 0, an empty text empty.
void zaokruziZaUpis(db::DataSet& stavka, const std::vector<DecimaleKolone>& kolone);

} // namespace velmora::documents
