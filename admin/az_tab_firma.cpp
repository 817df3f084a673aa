/*
 * Runs the company list on the global `firma` table over the generic catalogue window, adding
 * company checks and the work that follows a confirmed row. dodaj, ispravi, otkazi and potvrdi
 * switch the extra controls in `firme_`: the detail and database buttons, and the boxes shown for
 * a new row. ispravi records the id under correction for provjeri. After the base potvrdi stores a
 * row, the company's databases for its year are registered; for a new company with the box ticked
 * they are also created and given first settings, and a failure is reported database by database.
 */
#include "admin/az_tab_firma.h"

#include "core/company_registration.h"
#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/prompt.h"

#include <chrono>

namespace velmora::admin {

namespace {

// The calendar year of today's date by the system clock, counted in whole UTC days; a new company
// gets it as its business year.
int tekucaGodina() {
    const std::chrono::year_month_day danas{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return static_cast<int>(danas.year());
}

// Joins the names with ", " for the failure message, e.g. {"a", "b"} gives "a, b"; an empty list
// reads "nijedna".
std::string spisak(const std::vector<std::string>& imena) {
    if (imena.empty()) return "nijedna";
    std::string tekst;
    for (const std::string& ime : imena)
        tekst += (tekst.empty() ? "" : ", ") + ime;
    return tekst;
}

} // namespace

TFormAzTabFirma::TFormAzTabFirma(TDM_firma& dm, Prompt& prompt)
    : catalogue::TFormAzTab(dm.tabela("firma"), dm.konekcija(), prompt, naslovProzora), dm_(dm) {
    postaviPrvoPolje("naziv");
}

bool TFormAzTabFirma::otvori() {
    // Short-circuits: an open global connection is used as it is, and only otherwise is
    // srediKonekciju asked to open it.
    return dm_.konekcija().isOpen() || dm_.srediKonekciju(prompt());
}

void TFormAzTabFirma::FormShow() {
    // Each showing starts from the default controls: both buttons on, the boxes hidden.
    firme_ = {};
    catalogue::TFormAzTab::FormShow();
}

std::vector<catalogue::OpisPolja> TFormAzTabFirma::opisiPolja() const {
    return {{"id", "id", {}}, {"naziv", "naziv", {}}, {"tgodina", "tekuća poslovna godina", {}}};
}

void TFormAzTabFirma::noviRed() {
    // Proposes one above the largest id, or 1 for an empty table; e.g. ids 1, 2 and 5 give 6.
    db::ResultSet sljedeci =
        konekcija().query("select ifnull(max(id),0)+1 as id from " + globalTable("firma"));
    podaci().setField("id", sljedeci.at(0, "id"));
    podaci().setField("tgodina", db::Value::of(static_cast<std::int64_t>(tekucaGodina())));
}

void TFormAzTabFirma::dodaj() {
    catalogue::TFormAzTab::dodaj();
    // A row being entered has no stored company yet, so both buttons go off; the boxes come on,
    // both ticked, and the sale choice returns to its default index.
    firme_.detalji = firme_.baze = false;
    firme_.kucice = true;
    firme_.kreirajBaze = firme_.preuzmiDefault = true;
    firme_.prodaje = KontroleFirme{}.prodaje;
}

void TFormAzTabFirma::ispravi() {
    if (podaci().isEmpty()) return;
    // Kept before the base starts editing, so provjeri can tell whether the id was changed; an
    // empty table returns without editing.
    ispravljaniId_ = podaci().field("id").asInt();
    catalogue::TFormAzTab::ispravi();
    firme_.detalji = firme_.baze = false;
    firme_.kucice = false;
}

void TFormAzTabFirma::otkazi() {
    firme_.detalji = firme_.baze = true;
    firme_.kucice = false;
    catalogue::TFormAzTab::otkazi();
}

bool TFormAzTabFirma::provjeri() {
    // The registration rules on id, name and year go first; their message is shown and the row is
    // refused.
    const OdabranaFirma firma = tekuca();
    try {
        provjeriFirmu({firma.id, firma.naziv, firma.godina});
    } catch (const RegistrationError& greska) {
        prompt().message(greska.what());
        return false;
    }
    // In edit state the id must equal the one kept by ispravi, because the `baza` rows refer to
    // the company by it.
    if (podaci().state() == db::DataSetState::Edit && firma.id != ispravljaniId_) {
        prompt().message(
            "Šifra postojeće firme se ne mijenja: njene baze podataka su upisane pod tom šifrom.");
        return false;
    }
    if (podaci().state() == db::DataSetState::Insert && vrijednostVecPostoji("id")) {
        prompt().message("Firma sa šifrom " + std::to_string(firma.id) + " već postoji.");
        return false;
    }
    return true;
}

bool TFormAzTabFirma::potvrdi() {
    // Read before anything else because `kucice` is true only while a new row is entered and is
    // cleared below; it tells whether this confirmation inserted.
    const bool nova = firme_.kucice;
    // When the base does not store the row, the controls stay as they were.
    if (!catalogue::TFormAzTab::potvrdi()) return false;
    firme_.detalji = firme_.baze = true;
    firme_.kucice = false;
    const OdabranaFirma firma = tekuca();
    try {
        // Runs for every stored row, new or corrected. A failure still returns true: the row is
        // stored, and only the message tells that registration failed.
        registrujBazeFirme(dm_, firma.id, firma.godina, prompt());
    } catch (const std::exception& greska) {
        prompt().message(std::string(greskaAzuriranja) + "\r" + greska.what());
        return true;
    }
    // Creation follows only an insert with the creation box ticked.
    if (!nova || !firme_.kreirajBaze) return true;
    try {
        kreirajBazeFirme(dm_, firma.id, firma.godina, prompt(), firme_.preuzmiDefault);
        // The index chosen in the window picks the entry of prodajeFirme; its default 2 is the
        // third entry.
        upisiPocetnePostavke(firma, prodajeFirme[firme_.prodaje]);
    } catch (const std::exception& greska) {
        // Any failure of creation or of the first settings ends in the per-database report; the
        // row stays stored and true is returned.
        prijaviNeuspjeloKreiranje(firma, greska.what());
    }
    return true;
}

void TFormAzTabFirma::upisiPocetnePostavke(const OdabranaFirma& firma, const ProdajaFirme& prodaje) {
    // The company's first database of kind `vbid=1` for its year, lowest id first.
    db::ResultSet registrovana = dm_.konekcija().query(
        "select naziv from " + globalTable("baza") + " where fid=" + std::to_string(firma.id) +
        " and vbid=1 and godina=" + std::to_string(firma.godina) + " order by id");
    // With no such database registered there is nothing to write, and no message.
    if (registrovana.empty()) return;
    // A separate connection with the global settings but the company database; the name passes
    // checkedIdentifier before it is used.
    db::Connection prodaja;
    prodaja.setSettings(dm_.konekcija().settings());
    prodaja.setDatabase(db::checkedIdentifier(registrovana.at(0, "naziv").asString()));
    prodaja.open();
    TDistributerParametara parametri(&dm_.konekcija(), &prodaja);
    // Written only when empty, so a name already stored in that database is kept; the content
    // setting below is always overwritten.
    if (parametri.getParam("imeFirme").empty()) parametri.setParam("imeFirme", firma.naziv);
    parametri.setParam("sadrzajDokumenta", prodaje.sadrzajDokumenta);
}

void TFormAzTabFirma::prijaviNeuspjeloKreiranje(const OdabranaFirma& firma, const std::string& razlog) {
    // Each registered database of the company and year, ordered by kind, is looked up in
    // information_schema and sorted into created or not created.
    std::vector<std::string> kreirane, nekreirane;
    try {
        db::Connection& konekcija = dm_.konekcija();
        db::ResultSet baze = konekcija.query(
            "select naziv from " + globalTable("baza") + " where fid=" + std::to_string(firma.id) +
            " and godina=" + std::to_string(firma.godina) + " order by vbid");
        for (std::size_t r = 0; r < baze.size(); ++r) {
            const std::string naziv = baze.at(r, "naziv").asString();
            const bool postoji = !konekcija
                                      .query("select schema_name from information_schema.schemata where "
                                             "schema_name=" +
                                             konekcija.quote(naziv))
                                      .empty();
            (postoji ? kreirane : nekreirane).push_back(naziv);
        }
    } catch (const std::exception&) {
        // The list of databases is a help; the message goes without it.
    }
    // "\r" separates the lines of the message.
    prompt().message("Firma " + std::to_string(firma.id) + " \"" + firma.naziv +
                     "\" je upisana, ali njene baze podataka nisu kreirane.\r" + "Razlog: " + razlog + "\r" +
                     "Kreirane baze: " + spisak(kreirane) + "\r" + "Nisu kreirane: " + spisak(nekreirane) +
                     "\r" + "Baze kreirate kasnije: \"Baze podataka firme\" pa \"Kreiraj bazu i tabele\".");
}

bool TFormAzTabFirma::brisi() {
    // Deletion needs the base's `ispravka` control on and a yes to the question; otherwise false
    // and nothing is deleted.
    if (!kontrole().ispravka || !prompt().question(pitanjeBrisanjaFirme)) return false;
    return catalogue::TFormAzTab::brisi();
}

void TFormAzTabFirma::zatvori() {
    catalogue::TFormAzTab::zatvori();
    // After the base closes, the company rows and the shared `baza` data set are left closed as
    // well.
    podaci().close();
    dm_.tabela("baza").close();
}

OdabranaFirma TFormAzTabFirma::tekuca() const {
    const db::DataSet& red = podaci();
    // The id and year are narrowed to int.
    return {static_cast<int>(red.field("id").asInt()), red.field("naziv").asString(),
            static_cast<int>(red.field("tgodina").asInt())};
}

std::optional<OdabranaFirma> TFormAzTabFirma::detaljiOFirmi() {
    // An empty table in browse state gives nothing without a message; any state other than browse
    // gives the message.
    if (podaci().isEmpty() && podaci().state() == db::DataSetState::Browse) return std::nullopt;
    if (podaci().state() != db::DataSetState::Browse) {
        prompt().message("Prvo dovršite unos/ispravku koju ste započeli!");
        return std::nullopt;
    }
    return tekuca();
}

std::optional<OdabranaFirma> TFormAzTabFirma::bazePodatakaFirme() {
    // A row whose id is 0 or below is refused like an empty table.
    if (podaci().isEmpty() || podaci().state() != db::DataSetState::Browse || tekuca().id <= 0) {
        prompt().message("Nema nijedne firme u fokusu!");
        return std::nullopt;
    }
    return tekuca();
}

} // namespace velmora::admin
