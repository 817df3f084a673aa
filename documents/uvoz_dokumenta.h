#pragma once
// A document described in a JSON file, created and stored through the document window's
// own logic (velmora-cli document create):
//   {"kind": 1, "partner": 3, "date": "2026-03-20", "payment": 2, "remark": "…",
//    "items":    [{"article": 1, "quantity": 3}, {"article": "KAF-200", "quantity": 2, "price": 4.10,
//    "discount": 5}], "services": [{"service": 1, "quantity": 1, "price": 300.00}]}
// Only `partner` and one item or service are required. An article or a service is given by
// its id (a number) or by its catalogue number or bar code (a text); `price` (without VAT)
// and `discount` (percent) replace what the price rules give, as typing them would.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {
class Prompt;
class TDataModule1;
} // namespace velmora

namespace velmora::documents {

class ProzorDokumenta;
class StavkeDokumenta;

struct StavkaUvoza {
    std::string polje;                    // where it stands in the file: "items[1]"
    std::variant<int, std::string> sifra; // id, or catalogue number / bar code
    std::optional<double> kolicina;       // a service without one takes 1
    std::optional<double> cijena, popust;
};

struct UvozDokumenta {
    int partner = 0;
    std::optional<int> vrsta, placanje;
    std::optional<std::string> datum, napomena;
    std::vector<StavkaUvoza> artikli, usluge;
};

// The file's text as a document. Throws std::invalid_argument with a message that names
// the field at fault.
UvozDokumenta procitajUvozDokumenta(std::string_view json);

struct UvezeniDokument {
    int id = 0;
    std::string broj; // extbrojdok as stored
};

// "Novi", the header fields in tab order, every item as the item panel takes it, then
// "Skloni (ažuriraj)". The partner, kind, payment, articles and services are checked first:
// one that does not exist gives a message naming the field, and nothing is written.
// Nothing is left behind either when an item is refused (an amount its column or the
// document total cannot hold: the panel's message naming the field, then the item's place
// in the file) or the store fails (after its message).
std::optional<UvezeniDokument> napraviDokument(ProzorDokumenta& prozor, StavkeDokumenta& stavke,
                                               TDataModule1& firma, const UvozDokumenta& uvoz,
                                               Prompt& prompt);

} // namespace velmora::documents
