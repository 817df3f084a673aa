/*
 * Specializes the generic catalogue window for articles. FormShow reads two settings that the
 * other overrides depend on: the preferred code `prioritet_` decides the hidden columns and which
 * column provjeri keeps unique, and `idOtkljucan_` decides the focus field of a new row. Typed
 * characters and grid keys arrive through znakUPolju and tipkaMreze. The stock line comes from
 * stanjeArtikla, and merging runs through spojiDupleKatBrojeve behind an access code.
 */
#include "documents/az_artikal.h"

#include "catalogue/sljedeca_sifra.h"
#include "core/db/connection.h"
#include "core/parameter_store.h"
#include "core/prompt.h"
#include "core/registar_postavki.h"
#include "core/text_case.h"
#include "documents/dupli_artikli.h"
#include "documents/stock_links.h"

namespace velmora::documents {

TFormAzArtikal::TFormAzArtikal(db::DataSet& artikli, db::Connection& konekcija, Prompt& prompt,
                               OkolinaArtikala okolina)
    : catalogue::TFormAzTab(artikli, konekcija, prompt, naslovProzora), okolina_(std::move(okolina)) {
    postaviPrvoPolje("barkod");
}

void TFormAzArtikal::FormShow() {
    // The comparison is on lower case, so "DA" also unlocks; the setting can only turn unlocking
    // on, never off.
    if (lowerCase(okolina_.parametri.sgetParam("otkljucajIDnovogArtikla",
                                               pocetnaVrijednost("otkljucajIDnovogArtikla"))) == "da")
        idOtkljucan_ = true;
    // Any value other than "KAT_BR" or "BARKOD", including an empty one, gives the id-first layout
    // and no uniqueness check.
    prioritet_ = okolina_.parametri.sgetParam("prioritetSifArt", pocetnaVrijednost("prioritetSifArt"));
    catalogue::TFormAzTab::FormShow();
}

std::string TFormAzArtikal::poljeZaFokus() const {
    return idOtkljucan_ && podaci().state() == db::DataSetState::Insert ? "id" : "barkod";
}

std::set<std::string> TFormAzArtikal::skriveneKolone() const {
    std::set<std::string> skrivene;
    // "KAT_BR" hides id and barkod, "BARKOD" hides id and kat_br, and anything else hides only
    // kat_br.
    if (prioritet_ == "KAT_BR")
        skrivene = {"id", "barkod"};
    else if (prioritet_ == "BARKOD")
        skrivene = {"id", "kat_br"};
    else
        skrivene = {"kat_br"};
    if (!ncVidljiv_) skrivene.insert("nc");
    return skrivene;
}

std::vector<catalogue::OpisPolja> TFormAzArtikal::opisiPolja() const {
    catalogue::OpisPolja nc;
    nc.kolona = "nc";
    // The panel field follows the same visibility as the grid column.
    nc.skriveno = !ncVidljiv_;
    return {nc};
}

bool TFormAzArtikal::provjeri() {
    const char* kolona = nullptr;
    std::string poruka = "Ažuriranje nemoguće:\n\rVeć postoji artikal sa istim ";
    if (prioritet_ == "KAT_BR") {
        kolona = "kat_br";
        poruka += "kataloškim brojem!";
    } else if (prioritet_ == "BARKOD") {
        kolona = "barkod";
        poruka += "barkodom!";
    }
    // With no recognised priority no column is checked, so saving always passes.
    if (!kolona || !vrijednostVecPostoji(kolona)) return true;
    prompt().message(poruka + "\n\rTabela:" + podaci().tableName());
    return false;
}

std::optional<std::string> TFormAzArtikal::znakUPolju(const std::string& kolona, const std::string& tekst,
                                                      char znak) {
    // Only "@" in kat_br is taken over; anything else returns nothing.
    if (kolona != "kat_br" || znak != '@') return std::nullopt;
    // Finds the highest existing catalogue number that starts with the typed text and proposes the
    // next code after it.
    return catalogue::sljedecaSifra(
        catalogue::najvecaSifraSaPrefiksom(konekcija(), podaci().tableName(), "kat_br", tekst), tekst);
}

bool TFormAzArtikal::tipkaMreze(char znak) {
    // Both cases of S are accepted; on an empty table the key is left unhandled.
    if ((znak != 'S' && znak != 's') || podaci().isEmpty()) return false;
    prikaziStanje();
    return true;
}

void TFormAzArtikal::prikaziStanje() {
    UpitStanja upit;
    upit.artikalId = static_cast<int>(podaci().field("id").asInt());
    upit.kontaMP = upit.kontaVP = upit.vrstakalkPrometKase = "xxx";
    upit.ukljuciKasu = true;
    upit.poslovnaGodina = okolina_.poslovnaGodina;
    upit.parametri = &okolina_.parametri;
    // The catalogue has no open document: document 0 has no items to count.
    const VezeSaSkladistem veze{konekcija(), okolina_.bazaMaterijala, okolina_.bazaProdaje};
    const StanjeArtikla stanje = stanjeArtikla(veze, konekcija(), okolina_.kasa, "localhost", upit);
    prompt().message("STANJE ARTIKLA:\n\r" + stanje.tekst);
}

void TFormAzArtikal::dodajAsortiman() {
    const auto id = otvoriKatalog("ASORTIMAN");
    const auto stanje = podaci().state();
    // Outside an entry the new group is only added to its catalogue.
    if (id && (stanje == db::DataSetState::Insert || stanje == db::DataSetState::Edit))
        podaci().setField("asortimanid", *id);
}

bool TFormAzArtikal::brisiDupleKatBrojeve() {
    const std::string sifra = okolina_.parametri.sgetGlobPar(postavkaSifre, podrazumijevanaSifra);
    const auto upisano = prompt().input(naslovSifre, pitanjeSifre, "");
    // A cancelled prompt gives no value and is treated like a wrong code.
    if (!upisano || *upisano != sifra) {
        prompt().message(pogresnaSifra);
        return false;
    }
    // Tables that could not be changed come back with their reasons instead of stopping the merge;
    // they are listed to the user afterwards.
    const auto preskocene =
        spojiDupleKatBrojeve(konekcija(), podaci().tableName(),
                             {okolina_.bazaProdaje, okolina_.bazaMaterijala, okolina_.bazaKase});
    if (!preskocene.empty()) {
        std::string poruka = "Šifre artikala nisu promijenjene u tabelama:";
        for (const PreskocenaTabela& p : preskocene)
            poruka += "\n\r" + p.tabela + " (" + p.razlog + ")";
        prompt().message(poruka);
    }
    // Reloaded so that merged rows leave the grid.
    podaci().refresh();
    return true;
}

std::vector<catalogue::KomandaProzora> TFormAzArtikal::komande() {
    return {
        {"otključaj ID", "", true, [this] { otkljucajId(); }},
        {"dodaj novi asortiman", "", false, [this] { dodajAsortiman(); }},
        {"briši duple kataloške brojeve", "", true, [this] { brisiDupleKatBrojeve(); }},
    };
}

} // namespace velmora::documents
