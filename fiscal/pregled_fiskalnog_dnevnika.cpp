/*
 * Holds a copy of every journal entry and the subset that is shown; rows and cells are read from
 * the subset. osvjezi() reloads the copy and samoNeizvjesni() changes the filter, and both
 * refilter at once so the shown list always matches the copy and the flag. Cells turn an entry's
 * codes into window text through two lookup tables that fall back to the code itself.
 */
#include "fiscal/pregled_fiskalnog_dnevnika.h"

#include "core/format_broja.h"

#include <map>

namespace velmora::fiscal {

// Loads at construction so a new view has rows before any call.
PregledFiskalnogDnevnika::PregledFiskalnogDnevnika(FiskalniDnevnik& dnevnik) : dnevnik_(dnevnik) {
    osvjezi();
}

void PregledFiskalnogDnevnika::osvjezi() {
    svi_ = dnevnik_.sviZapisi();
    filtriraj();
}

void PregledFiskalnogDnevnika::samoNeizvjesni(bool samo) {
    samoNeizvjesni_ = samo;
    filtriraj();
}

// Keeps the order sviZapisi() returned; with the flag on, only entries whose neizvjestan() is true
// remain.
void PregledFiskalnogDnevnika::filtriraj() {
    prikazani_.clear();
    for (const ZapisDnevnika& z : svi_)
        if (!samoNeizvjesni_ || z.neizvjestan()) prikazani_.push_back(z);
}

const std::vector<std::string>& PregledFiskalnogDnevnika::kolone() {
    static const std::vector<std::string> k = {"Poslano",       "Vrsta",        "Dokument",
                                               "Broj zahtjeva", "Ishod",        "Broj računa",
                                               "Iznos",         "Radno mjesto", "Datoteka"};
    return k;
}

// A kind missing from the table is shown as its raw code.
std::string PregledFiskalnogDnevnika::opisVrste(const std::string& vrsta) {
    static const std::map<std::string, std::string> opisi = {{"racun", "račun"},
                                                             {"povrat", "povrat (reklamacija)"},
                                                             {"unos_novca", "unos novca"},
                                                             {"prijava", "prijava operatora"},
                                                             {"dnevni", "dnevni izvještaj"},
                                                             {"presjek", "presjek stanja"},
                                                             {"periodicni", "periodični izvještaj"}};
    auto it = opisi.find(vrsta);
    return it == opisi.end() ? vrsta : it->second;
}

// An outcome code missing from the table is shown unchanged.
std::string PregledFiskalnogDnevnika::opisIshoda(const std::string& ishod) {
    static const std::map<std::string, std::string> opisi = {
        {ishod::poslano, "poslano, bez odgovora"},
        {ishod::potvrdjeno, "potvrđeno"},
        {ishod::greska, "uređaj javio grešku"},
        {ishod::bezOdgovora, "odustalo od čekanja (uređaj je zahtjev preuzeo)"},
        {ishod::povuceno, "odustalo, zahtjev povučen"},
        {ishod::neispravanBroj, "potvrđeno s neispravnim brojem"},
        {ishod::odstampano, "korisnik: odštampano"},
        {ishod::nijeOdstampano, "korisnik: nije odštampano"}};
    auto it = opisi.find(ishod);
    return it == opisi.end() ? ishod : it->second;
}

// `red` is checked by at(), which throws std::out_of_range past the last row; a column past 8
// gives an empty cell.
std::string PregledFiskalnogDnevnika::celija(std::size_t red, std::size_t kolona) const {
    const ZapisDnevnika& z = prikazani_.at(red);
    switch (kolona) {
    case 0:
        return z.poslano;
    case 1:
        return opisVrste(z.vrsta);
    case 2:
        // A zero document id, and below a zero receipt number, show as blank cells rather than
        // "0".
        return z.dokumentId ? std::to_string(z.dokumentId) : std::string();
    case 3:
        return z.brojZahtjeva;
    case 4:
        return opisIshoda(z.ishod);
    case 5:
        return z.brojRacuna ? std::to_string(z.brojRacuna) : std::string();
    case 6:
        // Only receipts and refunds show an amount, formatted with two decimals; other kinds such
        // as reports or deposits leave the cell blank.
        return z.vrsta == "racun" || z.vrsta == "povrat" ? iznosZaPrikaz(z.iznos, 2) : std::string();
    case 7:
        return z.radnoMjesto;
    case 8:
        return z.datoteka;
    }
    return {};
}

} // namespace velmora::fiscal
