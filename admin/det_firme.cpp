/*
 * Edits a company's settings that live in its prodaja database as named parameters, holding them
 * as texts in `vrijednosti_` from reading until storing. FormShow reads every field of polja()
 * plus the type and the VAT flag, after first finding the company's databases and connecting when
 * the window came from the company list. The window edits the texts through polje, and azuriraj
 * writes them back in redoslijedSnimanja order and updates the company context. preuzmiIzObracuna
 * fills fields from cells of the previous year's final-accounts workbook, and kopirajRacunovodju
 * writes the accountant's fields into each database of kind 1 listed for the year.
 */
#include "admin/det_firme.h"

#include "core/data_module.h"
#include "core/db/identifier.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/postavi_baze_firme.h"
#include "core/prompt.h"
#include "core/sinteticki_podatak.h"
#include "core/text_case.h"
#include "core/workbook.h"

namespace velmora::admin {

namespace {

// Box titles; each entry of polja() names the box it is shown in.
const char* grupaFirme = "FIRMA";
const char* banke = "BANKOVNI RAČUNI";
const char* djelatnost = "Vrsta djelatnosti";
const char* racunovodja = "RAČUNOVOĐA";
const char* obrasci = "Završni obračun(excel)-obrasci za godine";

// The PREDUZEĆE pair for a company, the UDRUŽENJE pair for an association and a sole trader.
const char* izlazniObrazac(OrganizacioniTip tip) {
    // Used both to put the chosen type's pattern into the company context and to locate the
    // workbook.
    return tip == OrganizacioniTip::Preduzece ? "ZOPreduzecaIzlazniObrazac" : "ZOUdruzenjaIzlazniObrazac";
}
const char* ulazniObrazac(OrganizacioniTip tip) {
    return tip == OrganizacioniTip::Preduzece ? "ZOPreduzecaUlazniObrazac" : "ZOUdruzenjaUlazniObrazac";
}

} // namespace

// Each entry holds the parameter id, the box, the label, then the workbook cells for the company
// layout and for the association layout; {} means row 0, so the import skips it. E.g. "opcina"
// reads row 12, AB to AD, for a company but row 11 for an association. The vector is built on the
// first call and then shared.
const std::vector<PoljeDetalja>& TDetFirme::polja() {
    static const std::vector<PoljeDetalja> lista = {
        {"JIB_JMB", grupaFirme, "Jedinstveni identifikacioni/matični broj", {8, "AB", "AN"}, {8, "AB", "AN"}},
        {"porBroj", grupaFirme, "Poreski broj", {9, "AB", "AM"}, {9, "AB", "AM"}},
        {"imeFirme", grupaFirme, "Naziv firme", {8, "F", "F"}, {8, "F", "F"}},
        {"ulica", grupaFirme, "Ulica", {10, "F", "F"}, {10, "F", "F"}},
        {"ostatakAdrese", grupaFirme, "Ostatak adrese (PTT broj, mjesto)", {9, "F", "F"}, {9, "F", "F"}},
        {"opcina", grupaFirme, "Općina (šifra)", {12, "AB", "AD"}, {11, "AB", "AD"}},
        {"telefonFirme", grupaFirme, "Telefon", {}, {}},
        {"emailFirme", grupaFirme, "E-mail", {}, {}},
        {"firma_kanton", grupaFirme, "Kanton", {11, "F", "F"}, {}},
        {"firma_vecinskiVlasnik", grupaFirme, "Većinski vlasnik", {12, "F", "F"}, {12, "F", "F"}},
        {"firma_procenatVV", grupaFirme, "% kapitala većinskog vlasnika", {13, "F", "F"}, {13, "F", "F"}},
        {"firma_direktor", grupaFirme, "Direktor", {14, "F", "F"}, {14, "F", "F"}},
        {"firma_kantUredPU", grupaFirme, "Kantonalni ured PU", {16, "F", "F"}, {16, "F", "F"}},
        {"firma_ispostavaPU", grupaFirme, "Ispostava PU", {17, "F", "F"}, {17, "F", "F"}},
        {"firma_brPoslJed", grupaFirme, "Br.poslovn.jed.", {18, "F", "F"}, {18, "F", "F"}},
        {"nazivBanka1", banke, "I banka:", {13, "AB", "AB"}, {13, "AB", "AB"}},
        {"racunBanka1", banke, "I banka: br.računa", {14, "AB", "AQ"}, {14, "AB", "AQ"}},
        {"nazivBanka2", banke, "II banka:", {15, "AB", "AB"}, {15, "AB", "AB"}},
        {"racunBanka2", banke, "II banka: br.računa", {16, "AB", "AQ"}, {16, "AB", "AQ"}},
        {"nazivBanka3", banke, "III banka:", {17, "AB", "AB"}, {17, "AB", "AB"}},
        {"racunBanka3", banke, "III banka: br.računa", {18, "AB", "AQ"}, {18, "AB", "AQ"}},
        {"vrstaDjelatnosti", djelatnost, "Šifra i naziv", {15, "F", "F"}, {15, "F", "F"}},
        {"preteznaDjelatnost", djelatnost, "Pretežna djelatnost", {}, {}},
        {"vrstaDjelatnosti_novaSifra", djelatnost, "šifra: Nova", {11, "AB", "AE"}, {}},
        {"vrstaDjelatnosti_staraSifra", djelatnost, "šifra: Stara", {10, "AB", "AF"}, {10, "AB", "AF"}},
        {"racunovodja_ime", racunovodja, "Ime i prezime", {3, "F", "F"}, {3, "F", "F"}},
        {"racunovodja_brDozvole", racunovodja, "Broj dozvole", {3, "AB", "AB"}, {3, "AB", "AB"}},
        {"racunovodja_brTelefona", racunovodja, "Broj telefona", {3, "AM", "AM"}, {3, "AM", "AM"}},
        {"racunovodja_adresa", racunovodja, "Adresa", {4, "F", "F"}, {4, "F", "F"}},
        {"racunovodja_JMB", racunovodja, "JMB", {4, "AB", "AN"}, {4, "AB", "AN"}},
        {"racunovodja_email", racunovodja, "E-mail", {}, {}},
        {"ZOPreduzecaIzlazniObrazac", obrasci, "PREDUZEĆE tekuća", {}, {}},
        {"ZOPreduzecaUlazniObrazac", obrasci, "PREDUZEĆE prethodna", {}, {}},
        {"ZOUdruzenjaIzlazniObrazac", obrasci, "UDRUŽENJE tekuća", {}, {}},
        {"ZOUdruzenjaUlazniObrazac", obrasci, "UDRUŽENJE prethodna", {}, {}},
    };
    return lista;
}

// Every text field of polja() except the four workbook patterns, which azuriraj writes after
// choosing the type, plus firma_uPDVsistemu.
const std::vector<std::string>& TDetFirme::redoslijedSnimanja() {
    static const std::vector<std::string> lista = {"JIB_JMB",
                                                   "imeFirme",
                                                   "ulica",
                                                   "ostatakAdrese",
                                                   "vrstaDjelatnosti",
                                                   "vrstaDjelatnosti_novaSifra",
                                                   "vrstaDjelatnosti_staraSifra",
                                                   "preteznaDjelatnost",
                                                   "opcina",
                                                   "telefonFirme",
                                                   "emailFirme",
                                                   "nazivBanka1",
                                                   "racunBanka1",
                                                   "nazivBanka2",
                                                   "racunBanka2",
                                                   "nazivBanka3",
                                                   "racunBanka3",
                                                   "porBroj",
                                                   "racunovodja_ime",
                                                   "racunovodja_brDozvole",
                                                   "racunovodja_brTelefona",
                                                   "racunovodja_adresa",
                                                   "racunovodja_JMB",
                                                   "racunovodja_email",
                                                   "firma_kanton",
                                                   "firma_vecinskiVlasnik",
                                                   "firma_procenatVV",
                                                   "firma_direktor",
                                                   "firma_kantUredPU",
                                                   "firma_ispostavaPU",
                                                   "firma_brPoslJed",
                                                   "firma_uPDVsistemu"};
    return lista;
}

// The fields kopirajRacunovodju copies; each is also in polja(), so FormShow has read it.
const std::vector<std::string>& TDetFirme::poljaRacunovodje() {
    static const std::vector<std::string> lista = {"racunovodja_ime",        "racunovodja_brDozvole",
                                                   "racunovodja_brTelefona", "racunovodja_adresa",
                                                   "racunovodja_JMB",        "racunovodja_email"};
    return lista;
}

// One label per enumerator, listed in the same order as OrganizacioniTip.
const std::vector<std::string>& TDetFirme::natpisiTipa() {
    static const std::vector<std::string> lista = {"preduzeće", "udruženje", "samost.djelatnost"};
    return lista;
}

OrganizacioniTip procitajTip(const std::string& vrijednost) {
    // Compared in lower case, so "samostalnaDjelatnost" as written by tipZaSnimanje reads back; an
    // empty or unknown value falls to Preduzece.
    const std::string tip = lowerCase(vrijednost);
    if (tip == "samostalnadjelatnost") return OrganizacioniTip::SamostalnaDjelatnost;
    if (tip == "udruzenje") return OrganizacioniTip::Udruzenje;
    return OrganizacioniTip::Preduzece;
}

// Each value written here reads back through procitajTip as the same type.
std::string tipZaSnimanje(OrganizacioniTip tip) {
    switch (tip) {
    case OrganizacioniTip::Udruzenje:
        return "udruzenje";
    case OrganizacioniTip::SamostalnaDjelatnost:
        return "samostalnaDjelatnost";
    default:
        return "preduzece";
    }
}

// Goes into firma_.orgTip and into the second placeholder of the workbook path.
std::string kodTipa(OrganizacioniTip tip) {
    switch (tip) {
    case OrganizacioniTip::Udruzenje:
        return "UDR";
    case OrganizacioniTip::SamostalnaDjelatnost:
        return "SDT";
    default:
        return "PRED";
    }
}

// Example: "Z%s_%s" with {"7", "UDR"} gives "Z7_UDR", with {"7"} gives "Z7_", and a lone or
// trailing '%' is copied as it is. Values beyond the placeholders are ignored.
std::string popuniObrazac(const std::string& obrazac, const std::vector<std::string>& vrijednosti) {
    std::string rezultat;
    std::size_t sljedeca = 0;
    for (std::size_t i = 0; i < obrazac.size(); ++i) {
        if (obrazac[i] == '%' && i + 1 < obrazac.size() && obrazac[i + 1] == 's') {
            if (sljedeca < vrijednosti.size()) rezultat += vrijednosti[sljedeca];
            // Counted even past the last value, so each placeholder keeps its position.
            ++sljedeca;
            // Skips the 's' of the placeholder.
            ++i;
        } else {
            rezultat += obrazac[i];
        }
    }
    return rezultat;
}

// Borrows the running context and module and owns nothing; with `dm_` null, FormShow skips the
// connection setup and zatvori leaves the connection open.
TDetFirme::TDetFirme(TFirma& firma, TDataModule1& dm1, Prompt& prompt)
    : TDetFirme(firma, dm1, prompt, nullptr, nullptr, nullptr, nullptr) {}

TDetFirme::TDetFirme(TFirma& firma, TDataModule1& dm1, Prompt& prompt, std::unique_ptr<TFirma> vlastitaFirma,
                     std::unique_ptr<TDataModule1> vlastitiModul,
                     std::unique_ptr<TDistributerParametara> distributer, TDM_firma* dm)
    : firma_(firma), dm1_(dm1), prompt_(prompt), vlastitaFirma_(std::move(vlastitaFirma)),
      vlastitiModul_(std::move(vlastitiModul)), distributer_(std::move(distributer)), dm_(dm) {}

TDetFirme::~TDetFirme() = default;

// The distributer spans the global connection and the new module's connection and is handed to the
// module before the window takes ownership of all three.
std::unique_ptr<TDetFirme> TDetFirme::zaFirmuSpiska(TDM_firma& dm, int id, int godina,
                                                    const std::string& naziv, Prompt& prompt) {
    auto firma = std::make_unique<TFirma>(id, godina, naziv);
    auto modul = std::make_unique<TDataModule1>();
    auto distributer = std::make_unique<TDistributerParametara>(&dm.konekcija(), &modul->konekcija());
    modul->postaviDistributera(distributer.get());
    // References are taken before the unique_ptrs are moved; moving a unique_ptr keeps the object
    // where it is, so `firma_` and `dm1_` refer to the owned objects.
    TFirma& f = *firma;
    TDataModule1& m = *modul;
    // Plain `new` because the owning constructor is private and std::make_unique cannot reach it.
    return std::unique_ptr<TDetFirme>(
        new TDetFirme(f, m, prompt, std::move(firma), std::move(modul), std::move(distributer), &dm));
}

std::string TDetFirme::caption() const {
    return std::string(naslovProzora) + ": " + std::to_string(firma_.id) + " - " + firma_.naziv +
           " , godina:" + std::to_string(firma_.godina);
}

// A missing id reads as empty text and is not inserted, unlike polje(), which creates the entry.
std::string TDetFirme::vrijednost(const std::string& parametar) const {
    auto it = vrijednosti_.find(parametar);
    return it == vrijednosti_.end() ? std::string() : it->second;
}

bool TDetFirme::FormShow() {
    const std::string neMogu =
        "Detalji firme " + std::to_string(firma_.id) + " - " + firma_.naziv + " se ne mogu prikazati: ";
    if (dm_) {
        // The company's database names are looked up and set into the module before checking
        // `dbPr`; without a prodaja database for the year the window does not open.
        dm_->GetBazeFirme(firma_, prompt_);
        postaviBazeFirme(firma_, dm1_);
        if (firma_.dbPr.empty()) {
            prompt_.message(neMogu + "firma nema bazu podataka prodaja za godinu " +
                            std::to_string(firma_.godina) + ".");
            return false;
        }
        // An already open connection is kept; otherwise srediKonekciju tries to open it.
        if (!dm1_.konekcija().isOpen() && !dm1_.srediKonekciju(prompt_)) {
            prompt_.message(neMogu + "nema konekcije na bazu \"" + firma_.dbPr + "\".");
            return false;
        }
    }
    try {
        // Read one by one through the module; a failure on any field shows the message and closes
        // a connection the window opened.
        for (const PoljeDetalja& p : polja())
            vrijednosti_[p.parametar] = dm1_.getParam(p.parametar);
        tip = procitajTip(dm1_.getParam("OrganizacioniTip"));
        // Anything other than "ne", in any case and empty included, counts as inside the VAT
        // system.
        uPdvSistemu = lowerCase(dm1_.getParam("firma_uPDVsistemu")) != "ne";
    } catch (const std::exception& greska) {
        prompt_.message(neMogu + greska.what());
        zatvori();
        return false;
    }
    // An empty pattern shows the form the company context uses, so that storing it keeps a
    // workbook path that works.
    for (const char* id : {"ZOPreduzecaIzlazniObrazac", "ZOUdruzenjaIzlazniObrazac"})
        if (vrijednosti_[id].empty()) vrijednosti_[id] = TFirma().zoIzlazniObrazac;
    for (const char* id : {"ZOPreduzecaUlazniObrazac", "ZOUdruzenjaUlazniObrazac"})
        if (vrijednosti_[id].empty()) vrijednosti_[id] = TFirma().zoUlazniObrazac;
    // Marks of an earlier import are dropped on each showing.
    popunjena_.clear();
    return true;
}

bool TDetFirme::azuriraj() {
    std::vector<std::string> neuspjeli;
    // A failed write is collected, not stopped on, so every setting is attempted and the message
    // names all that failed.
    auto snimi = [&](const std::string& id, const std::string& value) {
        if (!dm1_.setParam(id, value)) neuspjeli.push_back(id);
    };
    for (const std::string& id : redoslijedSnimanja())
        snimi(id, id == "firma_uPDVsistemu" ? (uPdvSistemu ? "da" : "ne") : vrijednost(id));
    snimi("OrganizacioniTip", tipZaSnimanje(tip));
    // The context takes the type's code and that type's pair of patterns, e.g. Udruzenje gets the
    // UDRUŽENJE pair; this happens even when a write failed.
    firma_.orgTip = kodTipa(tip);
    firma_.zoIzlazniObrazac = vrijednost(izlazniObrazac(tip));
    firma_.zoUlazniObrazac = vrijednost(ulazniObrazac(tip));
    // All four patterns are written whatever the type, so a later change of type finds its pair
    // stored.
    for (const char* id : {"ZOPreduzecaIzlazniObrazac", "ZOPreduzecaUlazniObrazac",
                           "ZOUdruzenjaIzlazniObrazac", "ZOUdruzenjaUlazniObrazac"})
        snimi(id, vrijednost(id));
    // True only when every write succeeded.
    if (neuspjeli.empty()) return true;
    std::string poruka = "Greška! Nisu snimljeni podaci:";
    for (const std::string& id : neuspjeli)
        poruka += " " + id;
    prompt_.message(poruka);
    return false;
}

void TDetFirme::zatvori() {
    // Only a window that owns its module closes the connection; the running company's module stays
    // open.
    if (vlastitiModul_) vlastitiModul_->konekcija().close();
}

std::filesystem::path TDetFirme::putanjaObracuna() const {
    // The input pattern of the type chosen in the window, falling back to the context's pattern
    // when empty. Its placeholders get the id, the type code and the year before the company's,
    // e.g. company 7 as Preduzece gives "7", "PRED" and `godina` minus 1.
    std::string obrazac = vrijednost(ulazniObrazac(tip));
    if (obrazac.empty()) obrazac = firma_.zoUlazniObrazac;
    return mapStoredFilePath(
        popuniObrazac(obrazac, {std::to_string(firma_.id), kodTipa(tip), std::to_string(firma_.godina - 1)}));
}

bool TDetFirme::preuzmiIzObracuna() {
    try {
        // Fields change only through preuzmiIzLista; a workbook or path error is shown and false
        // returned.
        const Workbook knjiga = Workbook::open(putanjaObracuna());
        preuzmiIzLista(knjiga.sheet(listObracuna));
        return true;
    } catch (const WorkbookError& greska) {
        prompt_.message(greska.what());
    } catch (const std::invalid_argument& greska) {
        prompt_.message(std::string("Putanja do Excel fajla nije dozvoljena: ") + greska.what());
    }
    return false;
}

void TDetFirme::preuzmiIzLista(const Sheet& list) {
    // Cleared first, so the marks show only this import.
    popunjena_.clear();
    const bool preduzece = tip == OrganizacioniTip::Preduzece;
    for (const PoljeDetalja& p : polja()) {
        // Only Preduzece reads the company layout; Udruzenje and SamostalnaDjelatnost read the
        // association layout.
        const CelijeObracuna& celije = preduzece ? p.preduzece : p.udruzenje;
        if (celije.red == 0) continue;
        std::string tekst;
        bool procitano = false;
        // The readable cells from column `od` through `doKolone` are joined without a separator; a
        // single-cell field has the same column at both ends.
        for (int kolona = kolonaCelije(celije.od); kolona <= kolonaCelije(celije.doKolone); ++kolona) {
            if (auto celija = list.cell(celije.red, kolona)) {
                tekst += *celija;
                procitano = true;
            }
        }
        if (!procitano) continue; // a cell that cannot be read leaves the field as it was
        vrijednosti_[p.parametar] = tekst;
        popunjena_.insert(p.parametar);
    }
}

void TDetFirme::kopirajRacunovodju(const std::function<void(const std::string&)>& status) {
    // The query and updates run on the module's connection.
    db::Connection& konekcija = dm1_.konekcija();
    db::ResultSet baze;
    try {
        // No `fid` condition: every kind-1 database of the year is listed, whichever company it
        // belongs to.
        baze = konekcija.query("select * from " + globalTable("baza") +
                               " where vbid=1 and godina=" + std::to_string(firma_.godina));
    } catch (const db::DbError& greska) {
        status(std::string("GREŠKA! ... ") + greska.what());
    }
    for (std::size_t r = 0; r < baze.size(); ++r) {
        const std::string baza = baze.at(r, "naziv").asString();
        // The name is joined into the SQL text, so a name that is not an identifier is marked
        // failed without any update.
        bool uspjelo = db::isIdentifier(baza);
        for (const std::string& id : poljaRacunovodje()) {
            // After the first failed field in a database, its remaining fields are skipped.
            if (!uspjelo) break;
            try {
                // Values and ids are quoted; the target is the `parametar` table of that database.
                konekcija.execute("update " + baza + ".parametar set value = " +
                                  konekcija.quote(vrijednost(id)) + " where id=" + konekcija.quote(id));
            } catch (const db::DbError&) {
                uspjelo = false; // the other settings and databases still go
            }
        }
        status((uspjelo ? "OK ... baza \"" : "GREŠKA! ... baza \"") + baza + "\"");
    }
    // Shown at the end whether or not any database succeeded.
    prompt_.message(porukaKopiranja);
}

} // namespace velmora::admin
