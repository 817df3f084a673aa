/*
 * Holds the logic shared by the domestic and import books of incoming invoices. Each window keeps
 * a year and month; these filter the list to that period, drive the three-row TOTAL box and move
 * through 1 to 12 while the "mjesecRada" setting is kept in step. A new row takes a running number
 * when it is started. That number is checked again under a server-wide named lock when the row is
 * stored, and replaced if it was taken meanwhile. Subclasses supply the table, the totals query,
 * the allowed addendum codes, their own row defaults and their own field rules through the pure
 * virtual hooks.
 */
#include "books/az_kuf.h"

#include "books/broj_kufa.h"
#include "catalogue/pretraga.h"
#include "core/datum.h"
#include "core/db/identifier.h"
#include "core/money.h"
#include "core/parameter_store.h"
#include "core/prompt.h"
#include "core/text_case.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmora::books {

namespace {

const char* const imenaMjeseci[] = {"januar", "februar", "mart",      "april",   "maj",      "juni",
                                    "juli",   "avgust",  "septembar", "oktobar", "novembar", "decembar"};

// A server may wait this long for the other workstation to store its row.
constexpr int cekanjeNaBrojSekundi = 30;

std::int64_t uCente(double iznos) {
    // Rounding to two places before scaling keeps float residue out of the cents. For example,
    // 12.3 gives about 1229.9999 after multiplying by 100, and llround turns that into 1230.
    return std::llround(zaokruzi(iznos, 2) * 100);
}

std::string centiUTekst(std::int64_t centi, char zarez) {
    const std::int64_t apsolutno = centi < 0 ? -centi : centi;
    // The sign is handled apart so that both parts come from the absolute value. For example, -105
    // gives 105, its last two digits "5" are padded to "05", and the result is "-1,05" with a
    // comma. Likewise 7 becomes "0,07".
    std::string decimale = std::to_string(apsolutno % 100);
    if (decimale.size() < 2) decimale.insert(0, "0");
    return (centi < 0 ? "-" : "") + std::to_string(apsolutno / 100) + zarez + decimale;
}

} // namespace

TFormAzKUF::TFormAzKUF(db::DataSet& podaci, db::Connection& konekcija, Prompt& prompt, std::string naslov,
                       OkolinaKUFa okolina)
    : catalogue::TFormAzTab(podaci, konekcija, prompt, std::move(naslov)), okolina_(std::move(okolina)) {
    postaviPrvoPolje("brfakture");
    // The settings must be read here because opisiPolja uses the two flags before the window is
    // ever shown.
    procitajPostavke();
}

void TFormAzKUF::procitajPostavke() {
    if (!okolina_.distributer) return;
    TDistributerParametara& d = *okolina_.distributer;
    // Any value other than "da", in any letter case, turns the box off. A missing setting keeps it
    // on.
    prikaziDpdv_ = lowerCase(d.sgetParam("azurirajdpdv", "da")) == "da";
    prikaziKontiranje_ = lowerCase(d.sgetParam("azurirajPrihodeIRashode", "da")) == "da";
}

void TFormAzKUF::postaviPeriod(int godina, int mjesec) {
    godina_ = godina;
    // Out-of-range months are pinned rather than rejected: 0 becomes 1 and 13 becomes 12.
    mjesec_ = std::clamp(mjesec, 1, 12);
}

std::string TFormAzKUF::natpisMjeseca() const {
    if (mjesec_ < 1 || mjesec_ > 12) return {};
    return std::string("   ") + imenaMjeseci[mjesec_ - 1] + " " + std::to_string(godina_) + ".";
}

void TFormAzKUF::FormShow() {
    // The month is taken from the settings only when postaviPeriod has not already set one.
    if (okolina_.distributer && mjesec_ == 0) mjesec_ = mjesecRadaKUFa(*okolina_.distributer);
    procitajPostavke();
    if (godina_ == 0) godina_ = tekucaGodina();
    if (mjesec_ == 0) mjesec_ = 1;
    catalogue::TFormAzTab::FormShow();
    // The period filter and the totals are applied after the base FormShow has run.
    primijeniPeriod();
    RekalkTotal();
}

void TFormAzKUF::primijeniPeriod() {
    // An empty filter string shows every row, of every year and month.
    podaci().setFilter(filtrirano_
                           ? "godina=" + std::to_string(godina_) + " and mjesec=" + std::to_string(mjesec_)
                           : std::string());
}

bool TFormAzKUF::prethodniOmogucen() const {
    // Both arrows stay disabled while the list is not shown. They also stop at the ends of the
    // year, so the month never leaves 1 to 12.
    return kontrole().mreza && mjesec_ > 1;
}

bool TFormAzKUF::sljedeciOmogucen() const {
    return kontrole().mreza && mjesec_ < 12;
}

void TFormAzKUF::prethodni() {
    if (!prethodniOmogucen()) return;
    postaviPeriod(godina_, mjesec_ - 1);
    // The new month is stored as the working month, so the next window opens on it.
    if (okolina_.distributer) okolina_.distributer->setParam("mjesecRada", std::to_string(mjesec_));
    primijeniPeriod();
    RekalkTotal();
}

void TFormAzKUF::sljedeci() {
    if (!sljedeciOmogucen()) return;
    postaviPeriod(godina_, mjesec_ + 1);
    if (okolina_.distributer) okolina_.distributer->setParam("mjesecRada", std::to_string(mjesec_));
    primijeniPeriod();
    RekalkTotal();
}

void TFormAzKUF::ukiniFilter() {
    // filtrirano_ is never set back to true in this class, so later month changes keep the whole
    // list while the totals still follow the month.
    filtrirano_ = false;
    primijeniPeriod();
}

void TFormAzKUF::RekalkTotal() {
    const std::string tabela = tabelaKnjige();
    const std::string godina = std::to_string(godina_), mjesec = std::to_string(mjesec_);
    total_.clear();
    // This runs three sums over the whole book, not over the filtered list: the window's month,
    // the months before it, and both together. total_ therefore always holds three rows, in that
    // order.
    for (const char* uslov : {"=", "<", "<="}) {
        const db::ResultSet suma = konekcija().query(glavaUpitaTotala() + tabela + " where godina=" + godina +
                                                     " and mjesec" + uslov + mjesec);
        RedTotala red{uslov, {}};
        for (std::size_t k = 0; k < suma.columns().size(); ++k)
            red.iznosi.push_back(suma.empty() ? 0 : uCente(suma.rows()[0][k].asDouble()));
        total_.push_back(std::move(red));
    }
}

std::string TFormAzKUF::iznos(std::int64_t centi) {
    return centiUTekst(centi, ',');
}

std::int64_t TFormAzKUF::centi(const std::string& kolona) const {
    return uCente(podaci().field(kolona).asDouble());
}

void TFormAzKUF::upisi(const std::string& kolona, std::int64_t centi) {
    // The stored text always uses a decimal point, unlike iznos, which uses the comma shown in the
    // box.
    podaci().setField(kolona, centiUTekst(centi, '.'));
}

std::int64_t TFormAzKUF::pdv(std::int64_t osnovicaCenti) {
    // The base in cents times 17/10000 is the VAT in currency units, which is then rounded back to
    // cents. For example, 10000 cents (100.00) gives 17.00, or 1700 cents; 123 cents gives 0.2091,
    // rounded to 21 cents.
    return uCente(static_cast<double>(osnovicaCenti) * 17 / 10000);
}

void TFormAzKUF::postaviBrojNovogReda() {
    // The number is only proposed here; potvrdi checks it again under the lock.
    const NoviBrojKUFa novi = dajNoviBrojKUFa(konekcija(), 0);
    podaci().setField("rbr", db::Value::of(std::int64_t{novi.broj}));
    // The date comes with the proposed number and is kept for noviRed, which writes it as the
    // invoice date.
    datumFakture_ = novi.datumFakture;
}

void TFormAzKUF::noviRed() {
    postaviBrojNovogReda();
    podaci().setField("dfakture", datumFakture_);
    podaci().setField("godina", db::Value::of(std::int64_t{godina_}));
    podaci().setField("mjesec", db::Value::of(std::int64_t{mjesec_}));
    const std::string placeno =
        okolina_.distributer ? lowerCase(okolina_.distributer->sgetParam("kufPlacenoDefault", "ne")) : "ne";
    // Anything other than "da" is stored as "ne", so the field only ever holds one of the two list
    // values.
    podaci().setField("placeno", placeno == "da" ? "da" : "ne");
    podaci().setField("placanjeid", "1");
    podaci().setField("dpdv", "0");
    // The deductible flag is reset before the subclass defaults run, because those defaults may
    // read it.
    odbiti_ = true;
    noviRedKUFa();
}

void TFormAzKUF::dodaj() {
    if (!kontrole().dodaj) return;
    catalogue::TFormAzTab::dodaj();
}

void TFormAzKUF::ispravi() {
    if (!kontrole().ispravka) return;
    catalogue::TFormAzTab::ispravi();
    // The check boxes are read from the row only if the base actually put the row into edit.
    if (uUnosu()) procitajRed();
}

void TFormAzKUF::kopiraj() {
    catalogue::TFormAzTab::kopiraj();
    // If the base did not start a copy, the row is left as it was.
    if (!uUnosu()) return;
    postaviBrojNovogReda();
    // The copy gets a fresh number and the window's period, so it lands in the month being shown
    // rather than in the source row's month.
    podaci().setField("godina", db::Value::of(std::int64_t{godina_}));
    podaci().setField("mjesec", db::Value::of(std::int64_t{mjesec_}));
    procitajRed();
}

bool TFormAzKUF::provjeri() {
    const std::vector<int> dozvoljeni = dozvoljeniDpdv();
    const std::optional<int> dpdv = cijeliBroj(podaci().field("dpdv").asString());
    if (!dpdv || std::find(dozvoljeni.begin(), dozvoljeni.end(), *dpdv) == dozvoljeni.end()) {
        prompt().message(std::string(porukaDpdv) + "\r\n" + tekstDozvoljenihDpdv());
        return false;
    }
    for (const char* kolona : {"partnerid", "brfakture", "dfakture", "dprijema", "placanjeid"}) {
        const db::Value vrijednost = podaci().field(kolona);
        // A null, an empty value or "0" each count as not entered. For example, a placanjeid of
        // "0" blocks the save.
        if (vrijednost.isNull() || vrijednost.asString().empty() || vrijednost.asString() == "0") {
            prompt().message("Ažuriranje nemoguće:\n\rNiste unijeli: " + natpisPolja(kolona));
            return false;
        }
    }
    return true;
}

bool TFormAzKUF::potvrdi() {
    if (!uUnosu()) return false;
    std::unique_ptr<db::NamedLock> brava;
    // Only new rows take the lock; a corrected row keeps its number.
    if (podaci().state() == db::DataSetState::Insert) {
        // The number proposed when the row was started is checked again under the lock; another
        // workstation may have stored it meanwhile, in either book.
        brava = std::make_unique<db::NamedLock>(konekcija(), bravaBrojaKUFa(konekcija().database()),
                                                cekanjeNaBrojSekundi);
        const int predlozeni = static_cast<int>(podaci().field("rbr").asInt());
        // A number of 0 or less, or one already used, is replaced. The user is told only when a
        // real proposed number was lost.
        if (predlozeni <= 0 || brojKUFaZauzet(konekcija(), predlozeni)) {
            const int novi = dajNoviBrojKUFa(konekcija(), 0).broj;
            podaci().setField("rbr", db::Value::of(std::int64_t{novi}));
            if (predlozeni > 0)
                prompt().notice("KUF broj " + std::to_string(predlozeni) +
                                " je u međuvremenu dodijeljen drugoj fakturi.\r\nFaktura dobija broj " +
                                std::to_string(novi) + ".");
        }
        if (kukaBroja_) kukaBroja_();
    }
    // On this early return, as on success, the lock is released when brava goes out of scope.
    if (!catalogue::TFormAzTab::potvrdi()) return false;
    // The lock is held until the base has stored the row, so no other workstation can read the
    // same free number in between.
    brava.reset();
    RekalkTotal();
    return true;
}

void TFormAzKUF::otkazi() {
    catalogue::TFormAzTab::otkazi();
}

void TFormAzKUF::ucitajTabelu() {
    // Data that is no table (a joined query) is refused by the base window before any question.
    if (!podaci().tableName().empty() && !prompt().question(pitanjeUcitavanja)) return;
    catalogue::TFormAzTab::ucitajTabelu();
    RekalkTotal();
}

void TFormAzKUF::zatvori() {
    // The data set is shared with the rest of the application, which expects all rows.
    podaci().setFilter("");
    catalogue::TFormAzTab::zatvori();
}

bool TFormAzKUF::izlazIzPolja(const std::string& kolona) {
    if (!uUnosu()) return true;
    if (kolona == "dfakture") {
        // Each time the invoice date is left, it overwrites the date of receipt.
        podaci().setField("dprijema", podaci().field("dfakture"));
        return true;
    }
    if (kolona == "dpdv") {
        const std::optional<int> dpdv = cijeliBroj(podaci().field("dpdv").asString());
        const std::vector<int> dozvoljeni = dozvoljeniDpdv();
        // This is the same check provjeri makes on save, so a bad code is caught when the field is
        // left.
        if (!dpdv || std::find(dozvoljeni.begin(), dozvoljeni.end(), *dpdv) == dozvoljeni.end()) {
            prompt().message(std::string(porukaDpdv) + "\r\n" + tekstDozvoljenihDpdv());
            return false;
        }
        return true;
    }
    return izlazIzPoljaKUFa(kolona);
}

std::set<std::string> TFormAzKUF::skriveneKolone() const {
    return {"godina", "mjesec"};
}

std::vector<catalogue::KomandaProzora> TFormAzKUF::komande() {
    std::vector<catalogue::KomandaProzora> komande = {
        {"ukini filter", "", true, [this] { ukiniFilter(); }},
        {"dodaj novog partnera", "Ctrl+N", false, [this] { dodajPartnera(); }},
        {"dodaj novu vrstu ulazne fakture", "", false,
         [this] {
             // The catalogue is opened only while a row is being entered, because its result is
             // written into the row.
             if (!uUnosu()) return;
             if (const auto vrsta = otvoriKatalog("Vrste ulaznih faktura"))
                 podaci().setField("vufid", *vrsta);
         }},
    };
    // The print item exists only once postaviStampu has been given a function.
    if (stampa_) komande.push_back({"štampaj KUF", "", true, [this] { stampa_(); }});
    return komande;
}

std::vector<catalogue::OpisPolja> TFormAzKUF::opisiPolja() const {
    std::vector<catalogue::OpisPolja> opisi = {
        {"godina", {}, {}, false, true},
        {"mjesec", {}, {}, false, true},
        {"rbr", "redni broj", {}, false, true},
        {"primjedba", "napomena", {}},
        {"dprijema", "datum prijema", {}},
        {"partnerid", "dobavljač (šifra)", {}},
        {"dfakture", "datum fakture", {}},
        {"brfakture", "broj fakture", {}},
        {"placanjeid", "plaćanje (šifra)", {}},
        {"rokplacanja", "rok plaćanja", {}},
        {"placeno", "plaćeno", {{"da", "da"}, {"ne", "ne"}}},
        {"fiznossap", "iznos fakture sa PDV", {}},
        {"ulporez", "uk.iznos ul.poreza", {}},
        {"dpdv", "red dodatka PDV prijave", {}, false, !prikaziDpdv_},
    };
    const std::pair<const char*, const char*> kontiranje[] = {{"vufid", "vrsta ul.fakture (za kontiranje)"},
                                                              {"skladiste_duguje", "skladište duguje"},
                                                              {"troskovi_carine", "troškovi carine"},
                                                              {"iznosdobavljacu", "iznos dobavljaču"}};
    for (const auto& [kolona, natpis] : kontiranje)
        opisi.push_back({kolona, natpis, {}, false, !prikaziKontiranje_});
    return opisi;
}

DobavljacKUFa TFormAzKUF::dobavljac() {
    const std::optional<int> id = cijeliBroj(podaci().field("partnerid").asString());
    // If the partner id is not a whole number, all supplier fields are empty.
    if (!id) return {};
    // The table name passes checkedQualifiedIdentifier and the id is built from an int, so no
    // typed text enters this query.
    const db::ResultSet red = konekcija().query("select naziv,identbroj,porbroj,id2,dob_kuf from " +
                                                db::checkedQualifiedIdentifier(okolina_.tabelaPartnera) +
                                                " where id=" + std::to_string(*id));
    if (red.empty()) return {};
    return {red.at(0, "naziv").asString(), red.at(0, "identbroj").asString(), red.at(0, "porbroj").asString(),
            red.at(0, "id2").asString(), red.at(0, "dob_kuf").asString()};
}

void TFormAzKUF::promijeniBrojDobavljaca(const std::string& kolona, const std::string& vrijednost) {
    if (kolona != "identbroj" && kolona != "porbroj") return;
    const std::optional<int> id = cijeliBroj(podaci().field("partnerid").asString());
    if (!id) return;
    const DobavljacKUFa sada = dobavljac();
    // An unchanged value issues no update.
    if ((kolona == "identbroj" ? sada.identbroj : sada.porbroj) == vrijednost) return;
    // The new value enters the statement only through quote.
    konekcija().execute("update " + db::checkedQualifiedIdentifier(okolina_.tabelaPartnera) + " set " +
                        kolona + "=" + konekcija().quote(vrijednost) + " where id=" + std::to_string(*id));
}

bool TFormAzKUF::izaberiRed() {
    if (!kontrole().mreza || podaci().isEmpty()) return false;
    // A row whose rbr is not a whole number clears any earlier choice and reports failure.
    izabraniBroj_ = cijeliBroj(podaci().field("rbr").asString());
    return izabraniBroj_.has_value();
}

int mjesecRadaKUFa(TDistributerParametara& distributer) {
    const std::optional<int> mjesec = cijeliBroj(distributer.sgetParam("mjesecRada", ""));
    // Values such as "", "0" or "13" fall through to the current month, which is then stored so
    // the setting is valid next time.
    if (mjesec && *mjesec >= 1 && *mjesec <= 12) return *mjesec;
    const int tekuci = Datum::izSql(danasnjiDatum()).mjesec;
    distributer.setParam("mjesecRada", std::to_string(tekuci));
    return tekuci;
}

} // namespace velmora::books
