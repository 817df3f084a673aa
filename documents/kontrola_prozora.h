#pragma once
// The document window's states and the controls its logic sends the focus to. The views
// name their widgets by imeKontrole, so a control is found by the same name everywhere.

#include <ostream>
#include <string_view>

namespace velmora::documents {

// What the window is doing: nothing open, a new or a corrected header being entered, an
// item being entered, or browsing the open document ("laviranje").
enum class StanjeProzora { nista, noviDokument, dokument, stavke, laviranje };

// The header's fields in tab order, then the buttons and item controls focus can go to.
enum class KontrolaProzora {
    nijedna,
    vrstaDokumenta,
    datum,
    broj,
    sifraPartnera,
    partner,
    mjestoIsporuke,
    rokDana,
    rok,
    datumIsporuke,
    nacinPlacanja,
    opis,
    kifId,
    kifRbr,
    iznosUNaturi,
    fiskalniRacun, // a complaint: the number of the receipt it refunds
    potvrdiUnos,
    ispraviOsnovnePodatke,
    pretragaArtikla,
    nazivUsluge,
    novaStavka,
};

// The name of a control, "" for none; the views give their widgets these names.
std::string_view imeKontrole(KontrolaProzora kontrola);
// The control of that name, nijedna for any other name.
KontrolaProzora kontrolaPoImenu(std::string_view ime);

std::string_view imeStanja(StanjeProzora stanje);
std::ostream& operator<<(std::ostream& out, StanjeProzora stanje);
std::ostream& operator<<(std::ostream& out, KontrolaProzora kontrola);

} // namespace velmora::documents
