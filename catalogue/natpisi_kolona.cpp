/*
 * Maps a table and column name to the caption shown to users. The table name is stripped of any
 * database prefix at its last dot. Articles and services share one map, and the other tables each
 * have their own map in a second map. Both maps are function-local statics built on first use,
 * keyed by string_view and searched with the transparent std::less<> so no temporary strings are
 * made.
 */
#include "catalogue/natpisi_kolona.h"

#include <map>
#include <utility>

namespace velmora::catalogue {

namespace {

using Natpisi = std::map<std::string_view, std::string_view, std::less<>>;

// Captions the windows give with a column's choices (`OpisPolja`) are not repeated here.

// The columns an article and a service have alike.
const Natpisi& artikliIUsluge() {
    // A function-local static is initialized once, on the first call; the language makes that
    // initialization thread-safe. Its string_view entries point at string literals, so they stay
    // valid for the whole program.
    static const Natpisi natpisi = {
        {"id", "šifra"},
        {"barkod", "barkod"},
        {"naziv", "naziv"},
        {"mjera", "jedinica mjere"},
        {"cijena", "cijena sa PDV-om"},
        {"asortimanid", "asortiman"},
        {"cijenabp", "cijena bez PDV-a"},
        {"uvijeknarac", "prikazivati na svakom računu"},
        {"kolpaketa", "količina u paketu"},
        {"plu_kod", "PLU kod"},
        {"kat_br", "kataloški broj"},
        {"brmarkica", "akciznih markica po jedinici"},
        {"tipakmarid", "tip akcizne markice"},
        {"nc", "nabavna cijena"},
    };
    return natpisi;
}

// Keys are compared exactly, case included, so a column such as "ukBProba" is found only with that
// spelling.
const std::map<std::string_view, Natpisi, std::less<>>& poTabelama() {
    static const std::map<std::string_view, Natpisi, std::less<>> tabele = {
        {"placanje", {{"id", "šifra"}, {"opis", "naziv"}, {"id2", "način plaćanja za fiskalni uređaj"}}},
        {"asortiman", {{"id", "šifra"}, {"opis", "naziv"}, {"popust", "popust %"}, {"porez", "PDV %"}}},
        {"partner",
         {{"id", "šifra"},
          {"naziv", "naziv"},
          {"pttbroj", "poštanski broj"},
          {"mjesto", "mjesto"},
          {"ulica", "ulica"},
          {"telefon", "telefon"},
          {"fax", "faks"},
          {"email", "e-mail"},
          {"porbroj", "PDV broj"},
          {"identbroj", "identifikacioni broj"},
          {"popust", "popust %"},
          {"rokpldana", "rok plaćanja (dana)"},
          {"oblast", "oblast"},
          {"drzava", "država"},
          {"racun", "žiro račun"},
          {"tk1", "tekstualna karakteristika 1"},
          {"tk2", "tekstualna karakteristika 2"},
          {"tk3", "tekstualna karakteristika 3"},
          {"nk1", "brojčana karakteristika 1"},
          {"nk2", "brojčana karakteristika 2"},
          {"nk3", "brojčana karakteristika 3"}}},
        {"vrstadok", {{"id", "šifra"}, {"opis", "naziv"}, {"izvjestajid", "izvještaj za štampu"}}},
        {"parametar", {{"value", "vrijednost"}}},
        {"konto", {{"id", "konto"}, {"naziv", "naziv"}}},
        {"vuf", {{"id", "šifra"}, {"opis", "naziv"}, {"kontoid", "konto"}, {"vnalid", "vrsta naloga"}}},
        {"vif", {{"id", "šifra"}, {"opis", "naziv"}, {"kontoid", "konto"}, {"vnalid", "vrsta naloga"}}},
        {"tipakmar", {{"id", "šifra"}, {"opis", "naziv"}}},
        {"txtsablon", {{"id", "šifra"}, {"tekst", "tekst"}, {"uvdok_ids", "vrste dokumenata"}}},
        {"izvjestaj",
         {{"id", "broj izvještaja"},
          {"naziv", "naziv"},
          {"det_rps", "redova detalja po strani"},
          {"det_rps_max", "redova po strani bez podnožja"},
          {"svakastrh", "zaglavlje na svakoj strani"},
          {"svakastrf", "podnožje na svakoj strani"},
          {"logotip", "štampati logotip"},
          {"logox", "logotip x"},
          {"logoy", "logotip y"},
          {"razmakd", "razmak redova detalja"},
          {"brstrane", "broj strane"},
          {"diostrh", "početak zaglavlja"},
          {"diostrd", "početak detalja"},
          {"diostrf", "početak podnožja"},
          {"upith", "upit zaglavlja"},
          {"upitd", "upit detalja"},
          {"upitf", "upit podnožja"},
          {"putdoslike", "slika u pozadini"},
          {"polozi_stranu", "položena strana"}}},
        // A document header, with the names the KIF list looks up beside it.
        {"dokument",
         {{"id", "Šifra dok."},
          {"vdokid", "Vrsta dok."},
          {"extbrojdok", "Broj dok."},
          {"opis", "Napomena"},
          {"partnerid", "Šifra partnera"},
          {"datum", "Datum"},
          {"rok", "Rok plaćanja"},
          {"placanjeid", "Način plaćanja"},
          {"upopust", "Popust"},
          {"uporez", "PDV"},
          {"uiznos", "Iznos sa PDV"},
          {"mjisporuke", "Mjesto isporuke"},
          {"retro", "Retro"},
          {"fracbr", "Broj fisk. računa"},
          {"datisporuke", "Datum isporuke"},
          {"kif_tip", "Vrsta KIF"},
          {"kif_id", "KIF ID"},
          {"kif_rbr", "KIF R.br."},
          {"primjedba", "Primjedba"},
          {"kif_mjesec", "KIF mjesec"},
          {"uniznos", "Nabavna vrijednost"},
          {"ukBProba", "Prihod roba"},
          {"ukBPusluge", "Prihod usluge"},
          {"ukBPostalo", "Prihod ostalo"},
          {"kontoZaOstalo", "Konto za ostalo"},
          {"iznosplnatura", "Iznos u naturi"},
          {"dpdv", "Period dodatka PDV"},
          {"partnerNaziv", "Naziv partnera"},
          {"partnerOblast", "Oblast partnera"},
          {"partnerPorBroj", "PDV broj partnera"},
          {"partnerId2", "Kratka šifra partnera"},
          {"nazivKonta", "Naziv konta"}}},
    };
    return tabele;
}

} // namespace

std::optional<std::string> natpisKolone(std::string_view tabela, std::string_view kolona) {
    // Uses the last dot, so "x.y.artikal" gives "artikal" and a name without a dot is unchanged. A
    // trailing dot leaves an empty name, which matches no table.
    if (const auto tacka = tabela.rfind('.'); tacka != std::string_view::npos)
        tabela.remove_prefix(tacka + 1);
    const Natpisi* natpisi = nullptr;
    // Checked before the map lookup because both names share artikliIUsluge. For example,
    // ("x.artikal", "mjera") gives "jedinica mjere".
    if (tabela == "artikal" || tabela == "usluga") {
        natpisi = &artikliIUsluge();
    } else if (auto it = poTabelama().find(tabela); it != poTabelama().end()) {
        natpisi = &it->second;
    }
    // An unknown table gives nothing, the same as an unknown column.
    if (!natpisi) return std::nullopt;
    const auto it = natpisi->find(kolona);
    if (it == natpisi->end()) return std::nullopt;
    // The caption is copied into a std::string for the caller.
    return std::string(it->second);
}

} // namespace velmora::catalogue
