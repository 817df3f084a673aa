#pragma once
// The answer file of the Tring service (root `KasaOdgovor`).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::fiscal::tring {

struct TringOdgovor {
    // Empty when the file is a whole `KasaOdgovor` document; otherwise why it is not (a
    // half-written file, another document).
    std::string neispravan;
    std::string vrstaOdgovora;
    std::string brojZahtjeva;
    std::vector<std::pair<std::string, std::string>> odgovori; // `Naziv`, `Vrijednost`

    bool procitan() const { return neispravan.empty(); }
    bool ok() const { return procitan() && vrstaOdgovora == "OK"; }
    // The text of the first "BrojFiskalnogRacuna" value, when there is one.
    std::optional<std::string> brojFiskalnogRacuna() const;
};

TringOdgovor procitajOdgovor(std::string_view bajtovi);

// A receipt number as the document keeps it (1 to 99999999); nothing for any other text.
std::optional<int> brojRacuna(std::string_view tekst);

} // namespace velmora::fiscal::tring
