/*
 * Drives the company selection window for an application. FormCreate makes sure a connection
 * exists, creates the global tables and loads the remembered sort column, toggles and "old
 * company" year. napuniSpisak fills the list from databases joined to companies, while selecting a
 * row, by index or by typed code, loads that company's business years and its code. nastaviDalje
 * or arhivskiPodaci then fill the chosen company and set the result to Ok; toggles and sorting are
 * stored in global parameters as they change.
 */
#include "shell/izbor_firme.h"

#include "core/database_creation.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/prompt.h"
#include "core/registar_postavki.h"

#include <charconv>

namespace velmora::shell {

namespace {

// Accepts only a string that is wholly an integer: "12a", " 12" and "" all give nullopt.
std::optional<int> cijeliBroj(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The remembered toggles, each a global setting holding "da" or "ne".
const std::vector<std::pair<std::string, bool TFormIzborFirme::Prekidaci::*>>& prekidaciPoId() {
    using P = TFormIzborFirme::Prekidaci;
    static const std::vector<std::pair<std::string, bool P::*>> list = {
        {"radijeBirajFirmuKucanjemSifre", &P::radijeBirajFirmuKucanjemSifre},
        {"printToTxt", &P::printToTxt},
        {"nalogKoristiID2", &P::nalogKoristiID2},
        {"partnerKoristiID2", &P::partnerKoristiID2},
        {"maksimizirajIzbFirme", &P::maksimizirajIzbFirme},
        {"skloniStareFirme", &P::skloniStareFirme},
    };
    return list;
}

// Toggle captions come from the registry of settings, so each menu item matches the setting its
// toggle stores.
std::string natpis(std::string_view id) {
    return std::string(nadjiPostavku(id).natpis);
}

std::vector<KomandaMenija> meniIzbora() {
    // Toggles and the company list work here; the other administration windows come later.
    return {
        {"Firme - korisnici", "Ažuriranje firmi-korisnika", true},
        {"Arhiviranje podataka", "Arhiviranje podataka trenutno odabrane firme", false},
        {"Arhiviranje podataka", "Arhiviranje podataka svih firmi", false},
        {"Arhiviranje podataka", "Raspakivanje arhive", false},
        {"Otvaranje nove godine", "Za trenutno odabranu firmu", false},
        {"Otvaranje nove godine", "Za sve firme", false},
        {"Prenosi podataka (IZVOZ)", "Početna stanja", false},
        {"Prenosi podataka (IZVOZ)", "Druge vrste prenosa", false},
        {"Prenosi podataka (IZVOZ)", "Otvaranje nove firme", false},
        {"Prenosi podataka (IZVOZ)", "KIF i KUF", false},
        {"Prijem podataka (UVOZ)", "Uvoz podataka za odabranu firmu", false},
        {"Prijem podataka (UVOZ)", "KIF i KUF", false},
        {"Podešenja", "MySQL", false},
        {"Podešenja", "Modifikacije strukture odabrane firme", false},
        {"Podešenja", natpis("radijeBirajFirmuKucanjemSifre"), true},
        {"Podešenja", natpis("printToTxt"), true},
        {"Podešenja", natpis("nalogKoristiID2"), true},
        {"Podešenja", natpis("partnerKoristiID2"), true},
        {"Podešenja", natpis("maksimizirajIzbFirme"), true},
        {"Podešenja", "Definiši kada je firma \"stara\"", true},
        {"Podešenja", natpis("skloniStareFirme"), true},
    };
}

} // namespace

TFormIzborFirme::TFormIzborFirme(TDM_firma& dm, Prompt& prompt, std::string aplikacija,
                                 std::string naslovAplikacije)
    : dm_(dm), prompt_(prompt), aplikacija_(std::move(aplikacija)),
      caption_("IZBOR FIRME ZA RAD (" + aplikacija_ + "-" + naslovAplikacije + ")"), meni_(meniIzbora()) {}

// Returns false only when there is no open connection and one cannot be made; the rest then does
// not run.
bool TFormIzborFirme::FormCreate() {
    arhiva_ = false;
    if (!dm_.konekcija().isOpen() && !dm_.srediKonekciju(prompt_)) return false;
    firma_ = TFirma();
    kreirajGlobalneTabele(dm_.konekcija());
    // Any stored value other than "id" falls back to "naziv", so only these two names reach the
    // order by clause.
    sortKolona_ = dm_.izGlobPar("firmeSortPo") == "id" ? "id" : "naziv";
    for (const auto& [id, member] : prekidaciPoId())
        prekidaci_.*member = dm_.izGlobPar(id) == "da";
    staraFirma_ = dm_.izGlobPar("staraFirmaAkoJeTekGod");
    return true;
}

void TFormIzborFirme::FormActivate() {
    if (!dm_.konekcija().isOpen()) {
        if (!dm_.srediKonekciju(prompt_)) return;
        // The application name is prefixed only when the connection had to be reopened here.
        caption_ = aplikacija_ + " - " + caption_;
    }
    napuniSpisak();
}

void TFormIzborFirme::napuniSpisak() {
    std::string condition = "status=\"tekuca\"";
    // A non-numeric "old company" year means no filter rather than a broken query.
    if (auto year = cijeliBroj(staraFirma_); prekidaci_.skloniStareFirme && year)
        condition += " and f.tgodina>" + std::to_string(*year);
    db::Connection& conn = dm_.konekcija();
    // Starts from the databases and left-joins companies, giving one row per company id, so a
    // database whose company row was deleted still appears, with a null company id.
    db::ResultSet rows =
        conn.query("select f.naziv,f.id,f.tgodina,b.naziv as bn,b.fid from " + globalTable("baza") +
                   " b left join " + globalTable("firma") + " f on f.id=b.fid where " + condition +
                   " group by fid order by f." + sortKolona_);
    redovi_.clear();
    std::vector<std::string> orphans;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Such an orphan is shown as "xxx" with year 0 and a matching company row is inserted at
        // once, so it appears normally on the next fill.
        if (rows.at(r, "id").isNull()) {
            const std::string fid = rows.at(r, "fid").asString();
            redovi_.push_back({"xxx", fid, "0"});
            conn.execute("insert into " + globalTable("firma") + "(id,naziv,tgodina) values(" +
                         conn.quote(fid) + ",\"xxx\",0)");
            orphans.push_back(fid);
        } else {
            redovi_.push_back({rows.at(r, "naziv").asString(), rows.at(r, "id").asString(),
                               rows.at(r, "tgodina").asString()});
        }
    }
    if (!orphans.empty()) {
        std::string text =
            "Firme koje ste brisali, a kojima su ostale njihove baze podataka,\r\nvraćene su pod imenima "
            "\"xxx\"\r\nTo su firme sa šiframa:";
        for (const std::string& id : orphans)
            text += " " + id;
        prompt_.message(text);
    }
    // Called before the current row is set, because year lookups read from the data set it
    // returns.
    dm_.sveBaze_MyQuery2();
    // The first row becomes current, or -1 when the list is empty, which later actions treat as
    // nothing selected.
    tekuciRed_ = redovi_.empty() ? -1 : 0;
    godine_.clear();
    if (tekuciRed_ >= 0) nadjiGodineZaFirmu();
}

std::string TFormIzborFirme::porukaPraznogSpiska() const {
    // An empty string means the list has companies and no hint is needed.
    if (!redovi_.empty()) return {};
    return "Još nema nijedne firme.\r\nNovu firmu kreirate dugmetom \"Nova firma\" (ili u meniju "
           "\"Firme - korisnici\" → \"Ažuriranje firmi-korisnika\").\r\n"
           "Za skripte: velmora-cli company create --id 1 --name \"Demo d.o.o.\" --year 2026 --demo";
}

bool TFormIzborFirme::izlazIzSifreFirme() {
    // A non-numeric or non-positive code never matches any row.
    auto id = cijeliBroj(sifra);
    if (id && *id > 0) {
        for (std::size_t r = 0; r < redovi_.size(); ++r) {
            auto rowId = cijeliBroj(redovi_[r].id);
            if (rowId && *rowId == *id) {
                izaberiRed(static_cast<int>(r));
                // False means the code was found and its row selected; true means it was not, and
                // the code is reset to "1".
                return false;
            }
        }
    }
    sifra = "1";
    return true;
}

void TFormIzborFirme::izaberiRed(int red) {
    // An index outside the list is ignored and leaves the selection unchanged.
    if (red < 0 || red >= static_cast<int>(redovi_.size())) return;
    tekuciRed_ = red;
    nadjiGodineZaFirmu();
}

void TFormIzborFirme::nadjiGodineZaFirmu() {
    if (tekuciRed_ < 0) return;
    const RedFirme& row = redovi_[static_cast<std::size_t>(tekuciRed_)];
    godine_.clear();
    if (auto id = cijeliBroj(row.id)) {
        db::DataSet& all = dm_.sveBaze_MyQuery2();
        // The filter stays set on the shared data set after this call.
        all.setFilter("fid=" + std::to_string(*id));
        for (all.first(); !all.eof(); all.next())
            godine_.push_back(all.field("godina").asString());
    }
    // The year and code are set from the row even when its id is not numeric and no years were
    // found.
    godina = row.godina;
    sifra = row.id;
}

void TFormIzborFirme::setujFirma() {
    // at() throws when nothing is selected, so callers must check tekuciRed_ first.
    const RedFirme& row = redovi_.at(static_cast<std::size_t>(tekuciRed_));
    firma_.id = cijeliBroj(row.id).value_or(0);
    firma_.godina = cijeliBroj(godina).value_or(0);
    firma_.naziv = row.naziv;
    dm_.GetBazeFirme(firma_, prompt_);
}

void TFormIzborFirme::nastaviDalje() {
    if (tekuciRed_ < 0) {
        prompt_.message("Nije odabrana nijedna firma.");
        return;
    }
    // Checked before setujFirma, where an unparsable year would silently become 0.
    if (!cijeliBroj(godina)) {
        prompt_.message("Poslovna godina \"" + godina + "\" nije ispravna.");
        return;
    }
    setujFirma();
    // The result becomes Ok only when both checks pass.
    rezultat_ = IzborRezultat::Ok;
}

void TFormIzborFirme::arhivskiPodaci() {
    arhiva_ = true;
    firma_.id = 0;
    firma_.godina = 0;
    firma_.naziv.clear();
    db::Connection& conn = dm_.konekcija();
    // Uses the catalogue entry of the most recently unpacked archive; when either lookup finds
    // nothing, the company keeps id 0, year 0 and an empty name.
    db::ResultSet last = conn.query("select value from " + globalTable("gparametri") +
                                    " where id=\"idZadnjeRaspakovaneArhive\"");
    if (!last.empty()) {
        db::ResultSet archive = conn.query("select * from " + globalTable("katalogarhiva") +
                                           " where id=" + conn.quote(last.at(0, "value").asString()));
        if (!archive.empty()) {
            firma_.godina = static_cast<int>(archive.at(0, "godina").asInt());
            firma_.id = static_cast<int>(archive.at(0, "fid").asInt());
            firma_.naziv = archive.at(0, "naziv").asString();
        }
    }
    firma_.arhivski = true;
    firma_.dbPr = "x_prodaja";
    firma_.dbFin = "x_finansije";
    firma_.dbMat = "x_materijal";
    firma_.dbOp = "x_opl";
    firma_.hostPr = firma_.hostFin = firma_.hostMat = firma_.hostOp = "localhost";
    // kreirajTabele may change the current database, so the one in use is remembered and restored
    // afterwards, unless none was selected.
    const std::string remembered = conn.currentDatabase();
    kreirajTabele(conn, "pr", "x_prodaja");
    kreirajTabele(conn, "fi", "x_finansije");
    kreirajTabele(conn, "ma", "x_materijal");
    kreirajTabele(conn, "op", "x_opl");
    if (!remembered.empty()) conn.useDatabase(remembered);
    rezultat_ = IzborRezultat::Ok;
}

void TFormIzborFirme::sortirajPo(const std::string& kolona) {
    // Any name other than "id" sorts by name; the list is refilled at once, but the choice is
    // stored only by zapamtiIzbor.
    sortKolona_ = kolona == "id" ? "id" : "naziv";
    napuniSpisak();
}

void TFormIzborFirme::zapamtiIzbor() {
    dm_.uGlobPar("firmeSortPo", sortKolona_);
}

void TFormIzborFirme::postaviPrekidac(const std::string& id, bool ukljucen) {
    // An id that is not one of the remembered toggles is ignored and nothing is stored.
    for (const auto& [name, member] : prekidaciPoId()) {
        if (name != id) continue;
        prekidaci_.*member = ukljucen;
        dm_.uGlobPar(id, ukljucen ? "da" : "ne");
        // Only this toggle changes the query filter, so only it needs the list refilled.
        if (id == "skloniStareFirme") napuniSpisak();
        return;
    }
}

void TFormIzborFirme::definisiStaruFirmu() {
    auto answer = prompt_.input(
        "Definiši kada je firma \"stara\"",
        "Firma je \"stara\" ako joj je tekuća godina=", staraFirma_.empty() ? "0" : staraFirma_);
    if (!answer) return;
    // The answer is stored without checking; a non-numeric year just leaves the list unfiltered.
    staraFirma_ = *answer;
    dm_.uGlobPar("staraFirmaAkoJeTekGod", staraFirma_);
    // The list is refilled only when the filter is active, since otherwise the year has no effect
    // on it.
    if (prekidaci_.skloniStareFirme) napuniSpisak();
}

} // namespace velmora::shell
