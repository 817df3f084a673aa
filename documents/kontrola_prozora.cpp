/*
 * Converts the document window's controls and states to names, and controls back from names, for
 * the views and for streaming. Control names come from one table that is searched linearly in both
 * directions, so a name and its control always agree. State names come from a switch over the five
 * states. The stream operators reuse these lookups, quoting control names.
 */
#include "documents/kontrola_prozora.h"

#include <array>
#include <utility>

namespace velmora::documents {

namespace {

// Lookups match on the enumerator, not on its position, so the table's order need not follow the
// enum's. Here `datumIsporuke` comes before `rokDana`. `fiskalniRacun` is the one control whose
// name differs from its enumerator: it is "fracbr".
constexpr std::array<std::pair<KontrolaProzora, std::string_view>, 21> imenaKontrola = {{
    {KontrolaProzora::nijedna, ""},
    {KontrolaProzora::vrstaDokumenta, "vrstaDokumenta"},
    {KontrolaProzora::datum, "datum"},
    {KontrolaProzora::broj, "broj"},
    {KontrolaProzora::sifraPartnera, "sifraPartnera"},
    {KontrolaProzora::partner, "partner"},
    {KontrolaProzora::mjestoIsporuke, "mjestoIsporuke"},
    {KontrolaProzora::datumIsporuke, "datumIsporuke"},
    {KontrolaProzora::rokDana, "rokDana"},
    {KontrolaProzora::rok, "rok"},
    {KontrolaProzora::nacinPlacanja, "nacinPlacanja"},
    {KontrolaProzora::opis, "opis"},
    {KontrolaProzora::kifId, "kifId"},
    {KontrolaProzora::kifRbr, "kifRbr"},
    {KontrolaProzora::iznosUNaturi, "iznosUNaturi"},
    {KontrolaProzora::fiskalniRacun, "fracbr"},
    {KontrolaProzora::potvrdiUnos, "potvrdiUnos"},
    {KontrolaProzora::ispraviOsnovnePodatke, "ispraviOsnovnePodatke"},
    {KontrolaProzora::pretragaArtikla, "pretragaArtikla"},
    {KontrolaProzora::nazivUsluge, "nazivUsluge"},
    {KontrolaProzora::novaStavka, "novaStavka"},
}};

} // namespace

// Answers the first matching entry. An enumerator with no entry gets "".
std::string_view imeKontrole(KontrolaProzora kontrola) {
    for (const auto& [k, ime] : imenaKontrola)
        if (k == kontrola) return ime;
    return "";
}

// An empty name matches the `nijedna` entry. Any unknown name also falls through to `nijedna`.
KontrolaProzora kontrolaPoImenu(std::string_view ime) {
    for (const auto& [k, naziv] : imenaKontrola)
        if (naziv == ime) return k;
    return KontrolaProzora::nijedna;
}

// The switch names all five states. The trailing return only covers a value cast from outside the
// enum.
std::string_view imeStanja(StanjeProzora stanje) {
    switch (stanje) {
    case StanjeProzora::nista:
        return "ništa";
    case StanjeProzora::noviDokument:
        return "novidokument";
    case StanjeProzora::dokument:
        return "dokument";
    case StanjeProzora::stavke:
        return "stavke";
    case StanjeProzora::laviranje:
        return "laviranje";
    }
    return "";
}

std::ostream& operator<<(std::ostream& out, StanjeProzora stanje) {
    return out << imeStanja(stanje);
}

// The quotes keep the empty name of `nijedna` visible in the output, as "".
std::ostream& operator<<(std::ostream& out, KontrolaProzora kontrola) {
    return out << '"' << imeKontrole(kontrola) << '"';
}

} // namespace velmora::documents
