/*
 * Drives the retroactive KIF window: it loads the documents of one KIF month with their partner
 * and account names, keeps the TOTAL box, applies and prints the user filter, and enters, corrects
 * and deletes rows. The working month comes from radniMjesec and changes through the navigation;
 * it feeds uslovMjeseca, which both ucitaj and RekalkTotal use, so a change of month reloads both.
 * New retro invoices get provisional numbers in noviRed, and potvrdi checks them again under named
 * server locks before the row is stored. The filter condition is built only from the list's own
 * columns, with values quoted or checked as numbers, and kept in uslovFiltera_ for ucitaj and
 * stampajListu.
 */
#include "books/azuriranje_kifa.h"

#include "books/podaci_pdv_prijave.h"
#include "books/stampa_kifa.h"
#include "core/data_module.h"
#include "core/db/connection.h"
#include "core/db/error.h"
#include "core/db/identifier.h"
#include "core/money.h"
#include "core/prompt.h"
#include "core/text_case.h"
#include "documents/prihod.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

namespace velmora::books {

namespace {

// Indexed by month minus one; nazivMjeseca checks the range first.
constexpr const char* imenaMjeseci[] = {"januar", "februar", "mart",      "april",   "maj",      "juni",
                                        "juli",   "avgust",  "septembar", "oktobar", "novembar", "decembar"};

// The whole text must be an integer: "", " 5", "+5", "5a" and values beyond int give nullopt.
std::optional<int> cijeliBroj(const std::string& tekst) {
    int broj = 0;
    const char* kraj = tekst.data() + tekst.size();
    auto [p, ec] = std::from_chars(tekst.data(), kraj, broj);
    if (ec != std::errc() || p != kraj) return std::nullopt;
    return broj;
}

bool jeBroj(const std::string& tekst) {
    // Like cijeliBroj, the whole text has to parse, here as a double, so "1.5" passes and "1,5"
    // does not.
    if (tekst.empty()) return false;
    double broj = 0;
    const char* kraj = tekst.data() + tekst.size();
    auto [p, ec] = std::from_chars(tekst.data(), kraj, broj);
    return ec == std::errc() && p == kraj;
}

std::string listaVrsta(const std::vector<int>& vrste) {
    // {3} gives "vdokid=3" and {3,7} gives "vdokid in (3,7)".
    if (vrste.size() == 1) return "vdokid=" + std::to_string(vrste.front());
    std::string tekst;
    for (int v : vrste)
        tekst += (tekst.empty() ? "" : ",") + std::to_string(v);
    return "vdokid in (" + tekst + ")";
}

} // namespace

int radniMjesec(TDataModule1& firma, int tekuciMjesec) {
    const auto mjesec = cijeliBroj(firma.getParam("mjesecRada"));
    if (mjesec && *mjesec >= 1 && *mjesec <= 12) return *mjesec;
    // Storing the replacement means the next opening reads a valid month without falling back
    // again.
    firma.setParam("mjesecRada", std::to_string(tekuciMjesec));
    return tekuciMjesec;
}

std::string nazivMjeseca(int mjesec) {
    return mjesec >= 1 && mjesec <= 12 ? imenaMjeseci[mjesec - 1] : std::string();
}

TFormAzKIFretro::TFormAzKIFretro(TDataModule1& firma, Prompt& prompt,
                                 const documents::PostavkeDokumenta& postavke, int tekuciMjesec)
    : PodaciKIFa(firma.konekcija()), catalogue::TFormAzTab(lista, firma.konekcija(), prompt, naslovProzora),
      firma_(firma), postavke_(postavke), godina_(firma.godina), tekuciMjesec_(tekuciMjesec) {
    vrste_.setVrsteDokZaKIF(postavke_.faktura_ID, postavke_.reklamacija_ID);
    lista.setOrder("kif_rbr");
    // A missing setting reads as "da" and the comparison ignores case, so only some other value
    // hides the columns.
    auto da = [&](const char* id) { return lowerCase(firma_.sgetParam(id, "da")) == "da"; };
    if (!da("azurirajdpdv")) skrivene_.insert("dpdv");
    if (!da("azurirajPrihodeIRashode"))
        skrivene_.insert({"ukBProba", "ukBPusluge", "ukBPostalo", "kontoZaOstalo", "nazivKonta"});
}

std::vector<catalogue::KomandaProzora> TFormAzKIFretro::komande() {
    // The first item brings back the KIF kinds and the second adds a partner on Ctrl+N.
    return {{"ukini filter", "", true, [this] { ukiniFilterKIF(); }},
            {"dodaj novog partnera", "Ctrl+N", false, [this] { dodajPartnera(); }}};
}

std::vector<catalogue::OpisPolja> TFormAzKIFretro::opisiPolja() const {
    return {{"kif_tip",
             {},
             {{"registrovani PDV obveznik", "regPDV"},
              {"neregistrovani PDV obveznik", "neregPDV"},
              {"interna faktura u vanp.svrhe", "interna"},
              {"izvoz", "izvoz"},
              {"oslobođeno PDV-a, sa pravom na odbitak", "oslobSaPravomOdbitka"},
              {"oslobođeno PDV-a, bez prava na odbitak", "oslobBezPravaOdbitka"}}}};
}

bool TFormAzKIFretro::poljePartnera(const std::string& kolona) const {
    return kolona == "partnerid" || kolona == "partnerNaziv" || kolona == "partnerId2";
}

std::string TFormAzKIFretro::tabelaPartnera() const {
    return firma_.izvorTabele("partner");
}

void TFormAzKIFretro::FormShow() {
    // The month is settled before ucitaj, whose query needs it. The filter text shows the KIF
    // kinds, but uslovFiltera_ is cleared, so the list still holds every kind.
    mjesec_ = radniMjesec(firma_, tekuciMjesec_);
    tekstFiltera_ = "vdokid in " + vrste_.sVDKIF();
    opisFiltera_ = opisVrsta(vrste_.sVDKIF());
    uslovFiltera_.clear();
    ucitaj();
    catalogue::TFormAzTab::FormShow();
    RekalkTotal();
}

std::string TFormAzKIFretro::uslovMjeseca(const std::string& znak) const {
    // With znak "<" and month 3 the condition is the window's year and a KIF month of alias d
    // below 3; RekalkTotal passes "=", "<" and "<=".
    return "year(d.datum)=" + std::to_string(godina_) + " and " + documents::mjesecKIFa("d") + znak +
           std::to_string(mjesec_);
}

// The list: every document of the KIF month, of any kind, with its partner's and account's
// names; the user filter narrows it.
void TFormAzKIFretro::ucitaj() {
    // The table names come from the company's settings and pass through checkedQualifiedIdentifier
    // before they are spliced into the SQL.
    const std::string partner = db::checkedQualifiedIdentifier(firma_.izvorTabele("partner"));
    const std::string konto = db::checkedQualifiedIdentifier(firma_.kontoTabela);
    std::string upit =
        "select d.*, p.naziv as partnerNaziv, p.oblast as partnerOblast, p.porbroj as "
        "partnerPorBroj, p.id2 as partnerId2, k.naziv as nazivKonta from dokument d left join " +
        partner + " as p on p.id=d.partnerid left join " + konto + " as k on k.id=d.kontoZaOstalo where " +
        uslovMjeseca("=");
    // The filter names the list's own columns, the looked-up names too.
    if (!uslovFiltera_.empty()) upit = "select * from (" + upit + ") as kif where " + uslovFiltera_;
    lista.setReadQuery(upit);
    // A set that is not open yet is left to open later with the new query.
    if (lista.isOpen()) lista.refresh();
}

std::string TFormAzKIFretro::natpisMjeseca() const {
    return "   " + nazivMjeseca(mjesec_) + " " + std::to_string(godina_) + ".";
}

void TFormAzKIFretro::postaviMjesec(int mjesec) {
    // Out-of-range months are ignored, so "<-prethodni" in month 1 does nothing. While navigation
    // is off the month cannot change under an edited row.
    if (!navigacija() || mjesec < 1 || mjesec > 12) return;
    mjesec_ = mjesec;
    // The month is stored as "mjesecRada", so the window opens on it again next time.
    firma_.setParam("mjesecRada", std::to_string(mjesec_));
    ucitaj();
    RekalkTotal();
}

void TFormAzKIFretro::prethodni() {
    postaviMjesec(mjesec_ - 1);
}

void TFormAzKIFretro::sljedeci() {
    postaviMjesec(mjesec_ + 1);
}

// The three rows of the box over the documents of the KIF kinds only, so that they agree with
// the printed KIF; each sum to the cent.
void TFormAzKIFretro::RekalkTotal() {
    // Row 0 covers this month, row 1 the earlier months and row 2 everything up to this month. All
    // three use the KIF kinds whatever the list filter is.
    const char* znakovi[] = {"=", "<", "<="};
    for (std::size_t i = 0; i < 3; ++i) {
        const db::ResultSet r = konekcija().query(
            "select sum(uiznos) as fi, sum(uporez) as pdv, sum(upopust) as pop from dokument d where " +
            uslovMjeseca(znakovi[i]) + " and d.vdokid in " + vrste_.sVDKIF());
        ukupno_[i] = {zaokruzi(r.at(0, "fi").asDouble(), 2), zaokruzi(r.at(0, "pdv").asDouble(), 2),
                      zaokruzi(r.at(0, "pop").asDouble(), 2)};
    }
}

// ---- entry ----

const std::set<std::string>& TFormAzKIFretro::poljaFakture() {
    // Closed by ispravi for stored documents that are not retro, so only their KIF fields can be
    // corrected here.
    static const std::set<std::string> polja = {"partnerid", "datum",   "extbrojdok", "rok",         "uiznos",
                                                "uporez",    "upopust", "partnerId2", "partnerNaziv"};
    return polja;
}

void TFormAzKIFretro::dodaj() {
    datumZadnjeg_.clear();
    if (!podaci().isEmpty()) {
        // This moves the cursor to the last row; its date is taken before the base dodaj, whose
        // new row noviRed fills with it.
        podaci().last();
        datumZadnjeg_ = podaci().field("datum").asString();
    }
    zakljucana_.clear();
    fokus_ = "datum";
    catalogue::TFormAzTab::dodaj();
}

int TFormAzKIFretro::sljedeciBrojRetro() {
    // The part of extbrojdok before "/" is trimmed and multiplied by 1 so MySQL compares it as a
    // number: "41/26" and "9/26" give 41, so the next number is 42; an empty result gives 1.
    const db::ResultSet r = konekcija().query(
        "select max(1*TRIM(SUBSTRING_INDEX(extbrojdok,\"/\",1))) as maksbroj from dokument where " +
        listaVrsta(postavke_.nizBrojeva(postavke_.faktura_ID)));
    return static_cast<int>(r.empty() ? 0 : r.at(0, "maksbroj").asInt()) + 1;
}

std::string TFormAzKIFretro::brojRetro(int broj) const {
    char tekst[32];
    // The year takes its last two digits in a width of two: 42 with a year ending in 26 gives
    // "42/26".
    std::snprintf(tekst, sizeof tekst, "%d/%2d", broj, godina_ % 100);
    return tekst;
}

void TFormAzKIFretro::noviRed() {
    db::DataSet& r = podaci();
    char prvi[16];
    std::snprintf(prvi, sizeof prvi, "%04d-%02d-01", godina_, mjesec_);
    // The first row of an empty month starts on its first day; later rows take the last row's
    // date.
    r.setField("datum", datumZadnjeg_.empty() ? std::string(prvi) : datumZadnjeg_);
    // "da" in retro is what lets ispravi leave every field open and brisi delete the row.
    r.setField("retro", "da");
    r.setField("vdokid", db::Value::of(std::int64_t{postavke_.faktura_ID}));
    r.setField("placanjeid", "1");
    r.setField("opis", "RAF");
    r.setField("fracbr", "0");
    r.setField("kif_tip", "regPDV");
    r.setField("kif_id", "1");
    // This KIF number is provisional; potvrdi checks it again under the locks.
    r.setField("kif_rbr", db::Value::of(std::int64_t{documents::dajNoviBrojKIFa(konekcija(), 0)}));
    r.setField("dpdv", "0");
    r.setField("iznosplnatura", "0");
    r.setField("extbrojdok", brojRetro(sljedeciBrojRetro()));
}

void TFormAzKIFretro::ispravi() {
    if (podaci().isEmpty()) return;
    const bool retro = podaci().field("retro").asString() == "da";
    // Retro rows are fully editable; stored documents lock the invoice fields and start at
    // kif_mjesec.
    zakljucana_ = retro ? std::set<std::string>{} : poljaFakture();
    fokus_ = retro ? "datum" : "kif_mjesec";
    catalogue::TFormAzTab::ispravi();
}

bool TFormAzKIFretro::provjeri() {
    // Only the dpdv code is checked before a row is stored.
    return izlazIzDpdv();
}

// A new retro invoice takes its numbers under the same server locks as the document window
// stores with: a number another workstation has stored meanwhile is replaced by the next
// free one, so no number is given twice.
bool TFormAzKIFretro::potvrdi() {
    db::DataSet& r = podaci();
    // Corrections give out no numbers, so they are stored without the locks.
    if (r.state() != db::DataSetState::Insert) {
        if (!catalogue::TFormAzTab::potvrdi()) return false;
        otkljucaj();
        RekalkTotal();
        return true;
    }
    if (!provjeri()) return false;
    // The locks live as long as this vector. A lock not taken within cekanjeNaBrojeve seconds
    // throws DbError, and nothing is stored.
    std::vector<std::unique_ptr<db::NamedLock>> brave;
    try {
        const int niz = postavke_.nizBrojeva(postavke_.faktura_ID).front();
        brave.push_back(std::make_unique<db::NamedLock>(
            konekcija(), "velmora:" + firma_.dbPr + ":broj:" + std::to_string(niz), cekanjeNaBrojeve));
        brave.push_back(std::make_unique<db::NamedLock>(konekcija(), "velmora:" + firma_.dbPr + ":kif",
                                                        cekanjeNaBrojeve));
    } catch (const db::DbError&) {
        prompt().message(brojeviZauzeti);
        return false;
    }
    const std::string broj = r.field("extbrojdok").asString();
    // The duplicate check looks at the same document kinds that sljedeciBrojRetro numbers from, so
    // the replacement is the next free number.
    if (!konekcija()
             .query("select id from dokument where " +
                    listaVrsta(postavke_.nizBrojeva(postavke_.faktura_ID)) +
                    " and extbrojdok=" + konekcija().quote(broj) + " limit 1")
             .empty()) {
        const std::string novi = brojRetro(sljedeciBrojRetro());
        r.setField("extbrojdok", novi);
        prompt().notice("Broj dokumenta " + broj +
                        " je u međuvremenu dodijeljen drugom dokumentu.\r\n"
                        "Dokument dobija broj " +
                        novi + ".");
    }
    const std::int64_t kif = r.field("kif_rbr").asInt();
    // A KIF number of 0 is replaced silently; a taken one is replaced and the user is told.
    if (kif == 0 ||
        !konekcija()
             .query("select id from dokument where kif_id=1 and kif_rbr=" + std::to_string(kif) + " limit 1")
             .empty()) {
        const int novi = documents::dajNoviBrojKIFa(konekcija(), 0);
        r.setField("kif_rbr", db::Value::of(std::int64_t{novi}));
        if (kif != 0)
            prompt().notice("KIF broj " + std::to_string(kif) +
                            " je u međuvremenu dodijeljen drugom dokumentu.\r\nDokument dobija KIF broj " +
                            std::to_string(novi) + ".");
    }
    // The hook runs after both numbers are final and before the row is written, while the locks
    // are still held.
    if (uBraviBrojeva) uBraviBrojeva();
    if (!catalogue::TFormAzTab::potvrdi()) return false;
    // The locks are released once the row is stored; a failed store returns above and drops them
    // with the vector.
    brave.clear();
    otkljucaj();
    RekalkTotal();
    return true;
}

void TFormAzKIFretro::otkazi() {
    // Cancelling also reopens the fields ispravi closed.
    catalogue::TFormAzTab::otkazi();
    otkljucaj();
}

void TFormAzKIFretro::otkljucaj() {
    zakljucana_.clear();
}

bool TFormAzKIFretro::brisi() {
    // Only stored documents that are not retro are refused; an empty list goes on to the base
    // brisi.
    if (!podaci().isEmpty() && podaci().field("retro").asString() != "da") {
        prompt().message(samoRetro);
        return false;
    }
    if (!catalogue::TFormAzTab::brisi()) return false;
    RekalkTotal();
    return true;
}

// The window's rows are a joined query of the documents: a table file cannot replace them.
void TFormAzKIFretro::ucitajTabelu() {
    if (!prompt().question(pitanjeUcitavanja)) return;
    // After a "yes" the window only reports that the operation is not foreseen; nothing is loaded.
    prompt().message(nepredvidjenaOperacija);
}

void TFormAzKIFretro::izlazIzUiznosa() {
    db::DataSet& r = podaci();
    // The 17 % VAT contained in the total: 117.00 gives 117 × 0.17 / 1.17 = 17.00, rounded to the
    // cent.
    r.setField("uporez", db::Value::of(zaokruzi(r.field("uiznos").asDouble() * 0.17 / 1.17, 2)));
}

void TFormAzKIFretro::izlazIzDatuma() {
    // Only an empty KIF month is filled, so a month set earlier is kept.
    if (podaci().field("kif_mjesec").asInt() == 0)
        podaci().setField("kif_mjesec", db::Value::of(std::int64_t{mjesec_}));
}

bool TFormAzKIFretro::izlazIzDpdv() {
    const db::Value v = podaci().field("dpdv");
    // A null code counts as 0. "11", "-1" or "a" fail, and focus moves back to dpdv.
    const auto kod = cijeliBroj(v.isNull() ? std::string("0") : v.asString());
    if (kod && *kod >= 0 && *kod <= 10) return true;
    prompt().message(porukaDpdv);
    fokus_ = "dpdv";
    return false;
}

void TFormAzKIFretro::rasporedi(bool automatski) {
    db::DataSet& r = podaci();
    for (const char* polje : {"uiznos", "uporez"})
        if (r.field(polje).isNull() || r.field(polje).asString().empty()) r.setField(polje, "0");
    documents::Prihod prihod{r.field("ukBProba").asDouble(), r.field("ukBPusluge").asDouble(),
                             r.field("ukBPostalo").asDouble()};
    // The split reads the total and VAT and changes the three bases in prihod, which are then
    // written back rounded to the cent.
    documents::rasporediPrihod(prihod, automatski, postavke_.defOsnovPrihodaZaKontKIF,
                               r.field("uiznos").asDouble(), r.field("uporez").asDouble(), prompt());
    r.setField("ukBProba", db::Value::of(zaokruzi(prihod.roba, 2)));
    r.setField("ukBPusluge", db::Value::of(zaokruzi(prihod.usluge, 2)));
    r.setField("ukBPostalo", db::Value::of(zaokruzi(prihod.ostalo, 2)));
}

void TFormAzKIFretro::ulazUUkBProba() {
    rasporedi(true);
}

void TFormAzKIFretro::izlazIzUkBPusluge() {
    rasporedi(false);
}

bool TFormAzKIFretro::izaberiPartnera(const std::string& polje, const std::string& vrijednost) {
    const std::string tabela = db::checkedQualifiedIdentifier(firma_.izvorTabele("partner"));
    // The column comes from three fixed names, so only the value, quoted, reaches the SQL from the
    // caller.
    const char* kolona = polje == "partnerNaziv" ? "naziv" : polje == "partnerId2" ? "id2" : "id";
    const db::ResultSet p =
        konekcija().query("select id, naziv, porbroj, identbroj, id2 from " + tabela + " where " + kolona +
                          "=" + konekcija().quote(vrijednost) + " limit 1");
    if (p.empty()) {
        prompt().message("Partner \"" + vrijednost + "\" ne postoji!");
        return false;
    }
    db::DataSet& r = podaci();
    // The looked-up columns are not the table's: they are read again once the row is stored.
    r.setField("partnerid", p.at(0, "id"));
    return true;
}

void TFormAzKIFretro::izlazIzBrojaPartnera(const std::string& polje, const std::string& vrijednost) {
    const std::int64_t partner = podaci().field("partnerid").asInt();
    // Only these two columns may be named, because polje is spliced into the SQL. A row without a
    // partner writes nothing.
    if (partner == 0 || (polje != "porbroj" && polje != "identbroj")) return;
    const std::string tabela = db::checkedQualifiedIdentifier(firma_.izvorTabele("partner"));
    const db::ResultSet p =
        konekcija().query("select " + polje + " from " + tabela + " where id=" + std::to_string(partner));
    // An unchanged number, or a partner no longer in the table, leaves the catalogue untouched.
    if (p.empty() || p.at(0, polje).asString() == vrijednost) return;
    konekcija().execute("update " + tabela + " set " + polje + "=" + konekcija().quote(vrijednost) +
                        " where id=" + std::to_string(partner));
}

// ---- the user filter ----

bool TFormAzKIFretro::primijeniFilter(const std::vector<UslovFiltera>& uslovi) {
    // Every filter starts from the invoice kind alone, so a filter never shows the reclamations.
    std::string uslov = "vdokid=" + std::to_string(postavke_.faktura_ID);
    std::string opis = opisVrsta("(" + std::to_string(postavke_.faktura_ID) + ")");
    for (const UslovFiltera& u : uslovi) {
        if (u.polje.empty() || u.vrijednost.empty()) continue;
        const auto& kolone = podaci().columns();
        const std::string natpis = lowerCase(u.polje);
        const auto kolona = std::find_if(kolone.begin(), kolone.end(), [&](const db::Column& c) {
            // A line may name the column, as in "kif_rbr", or its grid caption in any case.
            return c.name == u.polje || lowerCase(natpisPolja(c.name)) == natpis;
        });
        if (kolona == kolone.end()) {
            prompt().message("Polje \"" + u.polje + "\" nije kolona ove liste!");
            // On a refused line the previous filter stays in force, since the members are set only
            // after every line passes.
            return false;
        }
        if (kolona->numeric && !jeBroj(u.vrijednost)) {
            prompt().message("Polje \"" + u.polje + "\" može imati samo brojnu vrijednost!");
            return false;
        }
        // The name is one of the list's own columns, quoted with backticks for MySQL. For example,
        // kif_rbr with 12 adds " and `kif_rbr`=12".
        const std::string ime = "`" + kolona->name + "`";
        // A leading "%" makes a pattern match; any other value must be equal, quoted unless the
        // column is numeric.
        if (u.vrijednost.front() == '%')
            uslov += " and " + ime + " like " + konekcija().quote(u.vrijednost);
        else
            uslov += " and " + ime + "=" + (kolona->numeric ? u.vrijednost : konekcija().quote(u.vrijednost));
        opis += "; " + natpisPolja(kolona->name) + ": " + u.vrijednost;
    }
    uslovFiltera_ = uslov;
    tekstFiltera_ = uslov;
    opisFiltera_ = opis;
    ucitaj();
    return true;
}

void TFormAzKIFretro::ukiniFilter() {
    // Unlike the filter on opening, this narrows the list itself to invoices.
    uslovFiltera_ = "vdokid=" + std::to_string(postavke_.faktura_ID);
    tekstFiltera_ = uslovFiltera_;
    opisFiltera_ = opisVrsta("(" + std::to_string(postavke_.faktura_ID) + ")");
    ucitaj();
}

void TFormAzKIFretro::ukiniFilterKIF() {
    uslovFiltera_ = "vdokid in " + vrste_.sVDKIF();
    tekstFiltera_ = uslovFiltera_;
    opisFiltera_ = opisVrsta(vrste_.sVDKIF());
    ucitaj();
}

std::string TFormAzKIFretro::opisVrsta(const std::string& vrste) {
    // The kinds' text goes through provjereneVrsteKIFa before it reaches the query.
    const db::ResultSet r = konekcija().query("select id, opis from vrstadok where id in " +
                                              provjereneVrsteKIFa(vrste) + " order by id");
    std::string nazivi;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::string opis = r.at(i, "opis").asString();
        // A kind without a description is shown by its id.
        nazivi += (i ? ", " : "") + (opis.empty() ? r.at(i, "id").asString() : opis);
    }
    // Kinds the kinds' table does not know are shown by their ids.
    if (nazivi.empty()) nazivi = vrste;
    return (r.size() > 1 ? "Vrste dokumenata: " : "Vrsta dokumenta: ") + nazivi;
}

bool TFormAzKIFretro::stampajListu(const std::filesystem::path& izlaz, const std::string& danas) {
    reports::TMyRep rep(konekcija(), reports::bazeFirme(firma_), prompt());
    rep.Reload(izvjestajListeKIFa);
    // The condition the filter box shows: the user's filter, or the KIF kinds it shows on opening
    // (the list itself then still holds every kind, the print and the TOTAL box only these).
    std::string uslov = uslovFiltera_;
    // When the filter text says no filter is set, the print has no condition and covers every row
    // of the year.
    if (uslov.empty() && tekstFiltera_ != filterNijePostavljen)
        uslov = "vdokid in " + provjereneVrsteKIFa(vrste_.sVDKIF());
    const bool postavljen = !uslov.empty();
    // The report runs from the first day of the business year to the date the caller passes.
    rep.SetujKljuc("d1", std::to_string(godina_) + ".01.01");
    rep.SetujKljuc("d2", danas);
    rep.SetujKljuc("p1", firma_.getParam("imeFirme"));
    // This key carries the filter text to show, not the condition that narrows the rows.
    rep.SetujKljuc("p3", postavljen ? "and (" + tekstFiltera_ + ")" : std::string());
    rep.SetujKljuc("p4", "");
    rep.SetujKljuc("p5", "");
    rep.SetujKljuc("p6", "FILTER: " + opisFiltera_);
    // The filter reaches the stored query as a condition on its rows, built from the checked
    // fields and escaped values above; the keys carry only text to show.
    if (postavljen && !rep.definicija().upitd.empty())
        rep.detailQueryOverride = "select * from (" + rep.definicija().upitd + ") as lista where " + uslov;
    // Whether there was anything to print is left to napraviPdf's result.
    return rep.napraviPdf(izlaz);
}

} // namespace velmora::books
