/*
 * Drives the document entry window. A header and its article and service items are edited in a
 * working database (radna_) and copied into the company database (firma_) only when the document
 * is stored. A new document reserves its id with a placeholder row in the company table and is
 * registered in a DraftRegistry, so that after a crash ponudiNezavrseniDokument can resume it or
 * discard it. setujKontroleZaEdit moves the window between the states nista, noviDokument,
 * dokument, stavke and laviranje and derives the IzgledProzora the controls follow.
 * azurirajDokument checks the totals, then replaces the company rows in one transaction under
 * named locks that serialize number assignment, and tries again when the server breaks the
 * transaction off.
 */
#include "documents/prozor_dokumenta.h"

#include "core/bosnian_number.h"
#include "core/data_module.h"
#include "core/datum.h"
#include "core/db/bulk_copy.h"
#include "core/db/data_set.h"
#include "core/db/sql_text.h"
#include "core/fault_point.h"
#include "core/format_broja.h"
#include "core/prompt.h"
#include "core/radna_baza_firme.h"
#include "core/unos_kolone.h"
#include "core/workstation.h"
#include "documents/zbirovi_dokumenta.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace velmora::documents {

namespace {

// What a column of the data set holds, as the server describes it.
MjeraPolja mjeraKoloneSkupa(const db::DataSet& skup, const std::string& ime) {
    // The name must match exactly; a column that is not found gives a default-constructed
    // MjeraPolja.
    for (const db::Column& kolona : skup.columns())
        if (kolona.name == ime) return mjeraKolone(kolona);
    return {};
}

// Shown before an invoice is stored without a fiscal receipt number while a fiscal device kind is
// set, and only when the caller asks for the reminder.
const char* upozorenjeFiskalni = "UPOZORENJE: Niste štampali fiskalni isječak!";
const char* dokumentOtvorenDrugdje =
    "Ovaj dokument je upravo otvoren u drugom pokrenutom programu ove radne stanice.";

// How long a store waits for another workstation's store of the same number sequence.
constexpr int cekanjeNaBrojeveSekundi = 30;
// How often a store the server broke off (deadlock, lock wait timeout) is tried in all.
constexpr int pokusajaSnimanja = 3;

// Messages held back while the numbers are locked and shown when the store has ended, so
// that no workstation waits for a message box on another one to be closed.
class OdlozenePoruke : public Prompt {
  public:
    // A message is kept to be shown later as a box.
    void message(const std::string& text) override { poruke_.push_back({text, false}); }
    // A notice is kept to be shown later joined with the other notices.
    void notice(const std::string& text) override { poruke_.push_back({text, true}); }
    // Any question raised during a store is answered "no" without being shown.
    bool question(const std::string&) override { return false; } // nothing asks while storing
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // The notices are shown as one, so that a line showing only the latest loses none.
    void prikazi(Prompt& prompt) const {
        // Boxes are shown at once, in the order they came. Notices are gathered and shown last as
        // one text: "A" and "B" give "A\r\nB".
        std::string obavjestenja;
        for (const Poruka& poruka : poruke_) {
            if (!poruka.obavjestenje)
                prompt.message(poruka.tekst);
            else
                obavjestenja += (obavjestenja.empty() ? "" : "\r\n") + poruka.tekst;
        }
        if (!obavjestenja.empty()) prompt.notice(obavjestenja);
    }

  private:
    struct Poruka {
        std::string tekst;
        bool obavjestenje = false;
    };
    // Kept in the order of arrival. Each try of a store gets a new object, so the messages of a
    // try that was abandoned are never shown.
    std::vector<Poruka> poruke_;
};

// The server broke the transaction off; trying again may succeed.
// A header being entered or corrected.
bool uUnosu(const db::DataSet& zaglavlje) {
    // setField is used only while this holds; outside entry the header's fields are read but not
    // written.
    return zaglavlje.state() == db::DataSetState::Insert || zaglavlje.state() == db::DataSetState::Edit;
}

bool prekinutaTransakcija(const db::DbError& error) {
    // These are MySQL's lock wait timeout and deadlock codes. They decide both the retry of a
    // whole store and the rethrow from the refresh of the links.
    constexpr unsigned lockWaitTimeout = 1205, deadlock = 1213;
    return error.code() == lockWaitTimeout || error.code() == deadlock;
}

// The header's looked-up fields: kind, partner and payment.
void dodajPretrazivanja(db::DataSet& zaglavlje, TDataModule1& firma) {
    // Each entry adds a header field that reads column kolona from the company table tabela, in
    // the row whose "id" equals the header's kljuc.
    struct Polje {
        const char* ime = nullptr;
        const char* kljuc = nullptr;
        const char* tabela = nullptr;
        const char* kolona = nullptr;
    } polja[] = {
        {"vdokOpis", "vdokid", "vrstadok", "opis"},
        {"vdokUI", "vdokid", "vrstadok", "ui"},
        {"partnerNaziv", "partnerid", "partner", "naziv"},
        {"partnerPopust", "partnerid", "partner", "popust"},
        {"rokDana", "partnerid", "partner", "rokpldana"},
        {"partnerPorBroj", "partnerid", "partner", "porbroj"},
        {"partnerOblast", "partnerid", "partner", "oblast"},
        {"partnerAdresa", "partnerid", "partner", "ulica"},
        {"partnerMjesto", "partnerid", "partner", "mjesto"},
        {"partnerIDbroj", "partnerid", "partner", "identbroj"},
        {"partnerPTTbroj", "partnerid", "partner", "pttbroj"},
        {"partnerId2", "partnerid", "partner", "id2"},
        {"partnerDrzava", "partnerid", "partner", "drzava"},
        {"placOpis", "placanjeid", "placanje", "opis"},
        {"plac_kasa_id", "placanjeid", "placanje", "id2"},
    };
    for (const Polje& polje : polja)
        zaglavlje.addLookupField({polje.ime, polje.kljuc, &firma.tabela(polje.tabela), "id", polje.kolona});
}

} // namespace

// Three separate statements with no transaction of their own. On the company database the callers
// wrap them in one; on the working database each delete stands alone.
void brisiTabeleDokumenta(db::Connection& baza, int dokumentId) {
    const std::string id = std::to_string(dokumentId);
    baza.execute("delete from dokument where id=" + id);
    baza.execute("delete from artdok where dokumentid=" + id);
    baza.execute("delete from usldok where dokumentid=" + id);
}

// Returns the part between the last two slashes, or from the start to the last slash. "12/24"
// gives "12", "A/12/24" gives "12", and "12" comes back unchanged. When that part is empty, as for
// "/24", the whole text is returned.
std::string IzdvojiBrojRN(const std::string& brojDokumenta) {
    auto last = brojDokumenta.rfind('/');
    if (last == std::string::npos) return brojDokumenta;
    auto before = last == 0 ? std::string::npos : brojDokumenta.rfind('/', last - 1);
    std::size_t start = before == std::string::npos ? 0 : before + 1;
    std::string result = brojDokumenta.substr(start, last - start);
    return result.empty() ? brojDokumenta : result;
}

ProzorDokumenta::ProzorDokumenta(TDataModule1& firma, TDMlokalni& radna, Prompt& prompt)
    : firma_(firma), radna_(radna), prompt_(prompt), radnaStanica_(workstationName()) {
    // The working module is switched to the company's working database first, so that the drafts
    // are taken from the base database into it.
    radna_.predjiNaBazu(radnaBazaFirme(radna_.osnovnaBaza(), firma_.dbPr));
    // When drafts were taken over while the header table was already open, the working tables are
    // reopened so that the taken rows show.
    if (nacrti().adoptFrom(radna_.osnovnaBaza()) > 0 && zaglavlje().isOpen()) {
        radna_.zatvoriTabele();
        radna_.otvoriTabele();
    }
    dodajPretrazivanja(zaglavlje(), firma_);
    // Uses the default settings until primijeniPostavke brings the loaded ones.
    kifVrste_.setVrsteDokZaKIF(postavke_.faktura_ID, postavke_.reklamacija_ID);
}

db::DataSet& ProzorDokumenta::zaglavlje() {
    return radna_.tabela("dokument");
}
db::DataSet& ProzorDokumenta::zaglavljeFirme() {
    return firma_.tabela("dokument");
}

// The id of the working header's current row, narrowed to int.
int ProzorDokumenta::idZaglavlja() {
    return static_cast<int>(zaglavlje().field("id").asInt());
}

void ProzorDokumenta::primijeniPostavke(const PostavkeDokumenta& postavke) {
    postavke_ = postavke;
    // The KIF kinds follow the invoice and complaint ids, so they are set again whenever the
    // settings change.
    kifVrste_.setVrsteDokZaKIF(postavke_.faktura_ID, postavke_.reklamacija_ID);
}

void ProzorDokumenta::setujKontroleZaEdit(StanjeProzora stanje) {
    // The notices belong to the document: the idle window shows none of them.
    if (stanje == StanjeProzora::nista && stanje_ != StanjeProzora::nista) obavjestenja_.obrisi();
    stanje_ = stanje;
    // Works on a copy of the current look, so any member a branch below does not set keeps its
    // previous value. nabavnaVrijednost, for example, is set only in laviranje.
    IzgledProzora izgled = izgled_;
    izgled.panelDokumenta = stanje_ != StanjeProzora::nista;
    izgled.poljaGradjevinske = postavke_.gradjevinskaFirma;
    // In both header states the header is editable and the items are locked. Only a document that
    // already exists shows its items; a new one hides them.
    if (stanje_ == StanjeProzora::noviDokument || stanje_ == StanjeProzora::dokument) {
        izgled.grupaZaglavlja = true;
        izgled.grupaStavki = false;
        izgled.grupaStavkiVidljiva = stanje_ == StanjeProzora::dokument;
        izgled.mrezaStavki = false;
        izgled.mrezaStavkiVidljiva = stanje_ == StanjeProzora::dokument;
        izgled.potvrdiZaglavlje = izgled.otkaziZaglavlje = true;
        izgled.ispraviZaglavlje = false;
        izgled.novaStavka = izgled.ispraviStavku = izgled.otkaziStavku = izgled.potvrdiStavku = false;
        izgled.fokus = KontrolaProzora::vrstaDokumenta;
    } else if (stanje_ == StanjeProzora::stavke) {
        izgled.grupaZaglavlja = false;
        izgled.grupaStavki = izgled.grupaStavkiVidljiva = true;
        izgled.mrezaStavki = false;
        izgled.mrezaStavkiVidljiva = true;
        izgled.potvrdiZaglavlje = izgled.otkaziZaglavlje = izgled.ispraviZaglavlje = false;
        izgled.novaStavka = izgled.ispraviStavku = false;
        izgled.otkaziStavku = izgled.potvrdiStavku = true;
        // The focus goes to the article search on the article page and to the service name on the
        // other page.
        izgled.fokus = stranicaArtikala_ ? KontrolaProzora::pretragaArtikla : KontrolaProzora::nazivUsluge;
    } else if (stanje_ == StanjeProzora::laviranje) {
        izgled.grupaZaglavlja = false;
        izgled.grupaStavki = false;
        izgled.grupaStavkiVidljiva = true;
        izgled.mrezaStavki = izgled.mrezaStavkiVidljiva = true;
        izgled.potvrdiZaglavlje = izgled.otkaziZaglavlje = false;
        izgled.ispraviZaglavlje = true;
        izgled.novaStavka = true;
        // The rows are already narrowed to this document by suziStavkeNaDokument, so correcting an
        // item is offered only when the current page has rows.
        izgled.ispraviStavku = !radna_.tabela(stranicaArtikala_ ? "artdok" : "usldok").isEmpty();
        izgled.otkaziStavku = izgled.potvrdiStavku = false;
        izgled.fokus = KontrolaProzora::novaStavka;
        // The purchase value shows only on the article page, and only for a header kind listed as
        // "#id#" in dokumenti_koriste_NC.
        izgled.nabavnaVrijednost =
            stranicaArtikala_ &&
            PostavkeDokumenta::uListi(postavke_.dokumenti_koriste_NC,
                                      static_cast<int>(zaglavlje().field("vdokid").asInt()));
    } else {
        izgled.fokus = KontrolaProzora::nijedna;
    }
    izgled.iznosUNaturi = (stanje_ == StanjeProzora::noviDokument || stanje_ == StanjeProzora::laviranje) &&
                          postavke_.placanjeUNaturiNaFakturi;
    izgled_ = izgled;
    // fokus_ is taken once by preuzmiFokus; izgled_.fokus keeps the state's focus.
    fokus_ = izgled_.fokus;
    // Called after izgled_ is updated, so the callback reads the new look.
    if (kontroleZaStanje_) kontroleZaStanje_(stanje_);
}

KontrolaProzora ProzorDokumenta::preuzmiFokus() {
    // One-shot: the first call returns the pending focus and the next returns nijedna until
    // something sets it again.
    return std::exchange(fokus_, KontrolaProzora::nijedna);
}

std::vector<KontrolaProzora> ProzorDokumenta::poljaZaglavlja() const {
    using K = KontrolaProzora;
    // This order drives poljeNakon. The partner code appears only with partnerPoId2_, the payment
    // in kind only when it is shown, and the receipt number only for the complaint kind.
    std::vector<K> polja = {K::vrstaDokumenta, K::datum, K::broj};
    if (partnerPoId2_) polja.push_back(K::sifraPartnera);
    // Row by row as the header shows them: the term and the due date stand left of the
    // delivery date, so the focus never jumps back from the delivery date to the term.
    for (K polje : {K::partner, K::mjestoIsporuke, K::rokDana, K::rok, K::datumIsporuke, K::nacinPlacanja,
                    K::opis, K::kifId, K::kifRbr})
        polja.push_back(polje);
    if (izgled_.iznosUNaturi) polja.push_back(K::iznosUNaturi);
    if (vrstaReklamacije_) polja.push_back(K::fiskalniRacun);
    return polja;
}

KontrolaProzora ProzorDokumenta::poljeNakon(KontrolaProzora polje) const {
    const std::vector<KontrolaProzora> polja = poljaZaglavlja();
    auto it = std::find(polja.begin(), polja.end(), polje);
    // Example: with the payment in kind shown and no complaint, poljeNakon(kifRbr) gives
    // iznosUNaturi and poljeNakon(iznosUNaturi) gives potvrdiUnos. A field not in the list also
    // gives potvrdiUnos.
    if (it == polja.end() || it + 1 == polja.end()) return KontrolaProzora::potvrdiUnos;
    return *(it + 1);
}

// For the partner and payment lists, Enter leaves only once a value is chosen; an empty choice
// writes NULL and keeps the focus. Every other field always lets Enter leave.
bool ProzorDokumenta::enterNapusta(KontrolaProzora polje, const std::string& izbor) {
    const char* kolona = polje == KontrolaProzora::partner         ? "partnerid"
                         : polje == KontrolaProzora::nacinPlacanja ? "placanjeid"
                                                                   : nullptr;
    if (!kolona) return true;
    db::DataSet& z = zaglavlje();
    // Outside entry nothing is written, and the answer comes from the stored value.
    if (uUnosu(z)) z.setField(kolona, izbor.empty() ? db::Value::null() : db::Value(izbor));
    return !z.field(kolona).isNull();
}

// A false return keeps the focus in the field after the message. Outside entry the text is not
// written and the field may always be left.
bool ProzorDokumenta::izlazIzPolja(KontrolaProzora polje, const std::string& tekst) {
    using K = KontrolaProzora;
    db::DataSet& z = zaglavlje();
    if (!uUnosu(z)) return true;
    // An emptied date field is no date; a text that is not a day of the calendar is refused.
    auto upisiDatum = [&](const char* kolona, const char* natpis) {
        const auto procitan = Datum::izUnosa(tekst);
        // A text made only of the mask characters (spaces, dots, underscores, slashes) counts as
        // emptied and writes NULL. A text such as "ab" shows the message and returns false.
        if (!procitan && tekst.find_first_not_of(" ._/") != std::string::npos) {
            prompt_.message(porukaDatuma(natpis, tekst));
            return false;
        }
        z.setField(kolona, procitan ? db::Value(procitan->uSql()) : db::Value::null());
        return true;
    };
    // An empty text clears the key to NULL instead of writing an empty id.
    auto id = [&tekst] { return tekst.empty() ? db::Value::null() : db::Value(tekst); };
    switch (polje) {
    case K::vrstaDokumenta:
        // The kind is written before izlazIzVrsteDokumenta reads it to set the complaint flag and
        // the KIF number.
        z.setField("vdokid", id());
        izlazIzVrsteDokumenta();
        break;
    case K::datum:
        // A date that is refused leaves the field before the number and the KIF month are derived.
        if (!upisiDatum("datum", "Datum")) return false;
        izlazIzDatuma();
        break;
    case K::broj:
        z.setField("extbrojdok", tekst);
        break;
    case K::sifraPartnera:
        unesiSifruPartnera(tekst);
        break;
    case K::partner:
        z.setField("partnerid", id());
        izlazIzPartnera();
        break;
    case K::mjestoIsporuke:
        z.setField("mjisporuke", tekst);
        break;
    case K::datumIsporuke:
        // The delivery date sets nothing else, so it returns straight away.
        return upisiDatum("datisporuke", "Datum isporuke");
    case K::rokDana:
        // The member is set first, because izlazIzRoka reads rokDana to compute the due date.
        rokDana = tekst;
        izlazIzRoka();
        break;
    case K::rok:
        // A due date typed by hand stands for the term and date it was typed with.
        if (!upisiDatum("rok", "Rok plaćanja")) return false;
        // Records the current term and date as already applied, so that potvrdiZaglavlje does not
        // recompute the due date over the one typed here.
        rokPravila_ = vrijednostiRoka();
        break;
    case K::nacinPlacanja:
        z.setField("placanjeid", id());
        izlazIzNacinaPlacanja();
        break;
    case K::opis:
        z.setField("opis", tekst);
        break;
    case K::kifId:
        z.setField("kif_id", tekst);
        break;
    case K::kifRbr:
        z.setField("kif_rbr", tekst);
        break;
    case K::fiskalniRacun: {
        // Only whole numbers; an empty box means no receipt.
        if (tekst.empty()) {
            // Zero stands for "no receipt"; the store and the reminder test for fracbr<>0 and
            // fracbr==0.
            z.setField("fracbr", db::Value::of(std::int64_t{0}));
        } else if (const std::optional<int> broj = cijeliBroj(tekst); broj && *broj >= 0) {
            z.setField("fracbr", db::Value::of(std::int64_t{*broj}));
        } else {
            prompt_.message("Broj fiskalnog računa je cijeli broj, a ne \"" + tekst + "\"!");
            return false;
        }
        break;
    }
    case K::iznosUNaturi: {
        // A blank box stores 0.0 instead of being parsed.
        if (tekst.find_first_not_of(' ') == std::string::npos) {
            z.setField("iznosplnatura", db::Value::of(0.0));
            break;
        }
        const MjeraPolja mjera = mjeraKoloneSkupa(z, "iznosplnatura");
        // The text is read against the scale the server gives the column, and the parsed text form
        // is what gets stored.
        const CitanjeBroja iznos = procitajUneseniBroj(tekst, mjera);
        if (!iznos.broj) {
            prompt_.message(porukaBroja(iznos.greska, "iznos u naturi", tekst, mjera));
            return false;
        }
        z.setField("iznosplnatura", iznos.broj->tekst);
        break;
    }
    default:
        break;
    }
    return true;
}

void ProzorDokumenta::partnerIzPretrage(const std::string& id) {
    db::DataSet& header = zaglavlje();
    // Cleared first, so that an empty id leaves the partner empty instead of keeping the previous
    // one.
    header.setField("partnerid", db::Value::null());
    if (!id.empty()) header.setField("partnerid", id);
    izlazIzPartnera();
    fokus_ =
        header.field("partnerid").isNull() ? KontrolaProzora::partner : poljeNakon(KontrolaProzora::partner);
}

bool ProzorDokumenta::komandaOmogucena(const std::string& komanda) const {
    // Only nista and laviranje have commands; in every other state each command is disabled. Names
    // match exactly.
    static const std::map<StanjeProzora, std::vector<std::string>> poStanju = {
        {StanjeProzora::nista, {"Novi", "Ispravi", "Ažuriranje plaćanja"}},
        {StanjeProzora::laviranje,
         {"Pregledaj", "Štampaj fiskalni isječak", "Ažuriranje plaćanja", "Briši", "Skloni (ažuriraj)"}},
    };
    auto it = poStanju.find(stanje_);
    if (it == poStanju.end()) return false;
    return std::find(it->second.begin(), it->second.end(), komanda) != it->second.end();
}

void ProzorDokumenta::zapocniNoviDokument() {
    // The notices are cleared here as well, because setujKontroleZaEdit clears them only on the
    // move into nista.
    obavjestenja_.obrisi();
    jeReklamacija_ = false;
    vrstaReklamacije_ = false;
    noviDokument_ = true;
    naslovPanela_ = "UNOS NOVOG DOKUMENTA";
    firma_.tabela("partner").setOrder("naziv");
    setujKontroleZaEdit(StanjeProzora::noviDokument);
    // Both headers are inserted: the working row takes the entry, and the company row is posted
    // later by rezervisiId to reserve the id.
    zaglavlje().insert();
    zaglavljeFirme().insert();
    // The defaults are the invoice kind, today's date and the transfer payment.
    zaglavlje().setField("vdokid", db::Value::of(std::int64_t{postavke_.faktura_ID}));
    zaglavlje().setField("datum", danasnjiDatum());
    zaglavlje().setField("placanjeid", db::Value::of(std::int64_t{postavke_.virmanskoPl_ID}));
    rokDana = pocetniRokDana;
    // The rule records are emptied, so the first confirmation runs the term rule; the partner rule
    // runs only if a partner has been set.
    partnerPravila_.clear();
    rokPravila_.clear();
    mjestaIsporuke_.clear();
}

void ProzorDokumenta::izlazIzVrsteDokumenta() {
    db::DataSet& z = zaglavlje();
    // The complaint flag decides whether the receipt number field is in the tab order.
    vrstaReklamacije_ = z.field("vdokid").asInt() == postavke_.reklamacija_ID;
    // A number typed for a complaint does not stay with a new document of another kind.
    if (!vrstaReklamacije_ && noviDokument_ && uUnosu(z) && z.field("fracbr").asInt() != 0)
        z.setField("fracbr", db::Value::of(std::int64_t{0}));
    odrediBrojKIFa(z, firma_.konekcija(), kifVrste_);
    if (varUnosa_) varUnosa_();
}

std::string ProzorDokumenta::uslovNizaBrojeva(int vdokid) const {
    const std::vector<int> niz = postavke_.nizBrojeva(vdokid);
    // Example with delivery notes 5 and 6: kind 6 gives "vdokid in (5,6)", while kind 3 gives
    // "vdokid=3".
    if (niz.size() == 1) return "vdokid=" + std::to_string(niz.front());
    std::string vrste;
    for (int vrsta : niz)
        vrste += (vrste.empty() ? "" : ",") + std::to_string(vrsta);
    return "vdokid in (" + vrste + ")";
}

int ProzorDokumenta::sljedeciBrojDokumenta(int vdokid) const {
    // Takes the text before the first "/", trims it and multiplies it by 1 so that MySQL compares
    // numbers, not text. The maximum covers every row of the sequence, whatever follows the slash.
    // Rows "41/24" and "7/25" give 41.
    db::ResultSet max = firma_.konekcija().query(
        "select max(1*TRIM(SUBSTRING_INDEX(extbrojdok,\"/\",1))) as maksbroj from dokument where " +
        uslovNizaBrojeva(vdokid));
    // An empty result gives 1; otherwise the result is the maximum plus one, so 41 gives 42.
    return static_cast<int>(max.empty() ? 0 : max.at(0, "maksbroj").asInt()) + 1;
}

void ProzorDokumenta::dodijeliBrojDokumenta() {
    int vdokid = static_cast<int>(zaglavlje().field("vdokid").asInt());
    char broj[32];
    // "%2d" pads with a space, not a zero: number 42 in a year whose last two digits are 5 gives
    // "42/ 5".
    std::snprintf(broj, sizeof broj, "%d/%2d", sljedeciBrojDokumenta(vdokid), tekucaGodina() % 100);
    zaglavlje().setField("extbrojdok", std::string(broj));
}

void ProzorDokumenta::izlazIzDatuma() {
    // A number is assigned only when none is set, so entering the date again keeps the number
    // already given.
    if (zaglavlje().field("extbrojdok").asString().empty()) dodijeliBrojDokumenta();
    odrediMjesecKIFa(zaglavlje());
}

void ProzorDokumenta::izlazIzPartnera() {
    db::DataSet& header = zaglavlje();
    // The partner's term, read through the lookup field, replaces rokDana only when the partner
    // has one.
    if (!header.field("rokDana").isNull()) rokDana = header.field("rokDana").asString();
    mjestaIsporuke_.clear();
    const std::string trenutno = header.field("mjisporuke").asString();
    // The delivery place already in the header comes first in the list.
    if (!trenutno.empty()) mjestaIsporuke_.push_back(trenutno);
    // The partner's delivery places in table order, not in the order the list is sorted by.
    db::ResultSet places = firma_.konekcija().query("select mjisporuke from parmi where partnerid=" +
                                                    std::to_string(header.field("partnerid").asInt()));
    for (std::size_t r = 0; r < places.size(); ++r)
        mjestaIsporuke_.push_back(places.at(r, "mjisporuke").asString());
    // Records the partner the rules last ran for, which potvrdiZaglavlje compares against.
    partnerPravila_ = header.field("partnerid").asString();
}

void ProzorDokumenta::izlazIzRoka() {
    db::DataSet& header = zaglavlje();
    // The due date is set only when rokDana is a whole number and the header has a date. "30" with
    // a date gives that date plus 30 days.
    if (auto days = cijeliBroj(rokDana); days && !header.field("datum").isNull())
        header.setField("rok", dodajDane(header.field("datum").asString(), *days));
    // The description is filled from the templates only while it is empty, so a typed one stays.
    if (header.field("opis").asString().empty()) header.setField("opis", getDefaultSablon());
    rokPravila_ = vrijednostiRoka();
}

std::string ProzorDokumenta::vrijednostiRoka() {
    // A key such as "30 dana od <datum>" that records which term and date the due date was last
    // computed from.
    return rokDana + " dana od " + zaglavlje().field("datum").asString();
}

// An opened header brings its term back as the days from its date to its due date (the
// partner's term or the default one when it has no due date), and both rules count as run
// for its values, so that confirming it keeps its due date; one without a due date gets it
// then.
void ProzorDokumenta::preuzmiRokIzZaglavlja() {
    db::DataSet& header = zaglavlje();
    const bool imaRok = !header.field("rok").isNull() && !header.field("datum").isNull();
    // The days between the header's date and its due date become the term shown.
    if (imaRok)
        rokDana =
            std::to_string(daniIzmedju(header.field("datum").asString(), header.field("rok").asString()));
    else
        rokDana = header.field("rokDana").isNull() ? pocetniRokDana : header.field("rokDana").asString();
    partnerPravila_ = header.field("partnerid").asString();
    rokPravila_ = imaRok ? vrijednostiRoka() : std::string();
}

void ProzorDokumenta::izlazIzNacinaPlacanja() {
    db::DataSet& header = zaglavlje();
    if (header.field("placanjeid").isNull()) return; // no payment kind chosen yet
    // A payment other than the transfer replaces the description, a typed one included; the
    // transfer payment leaves it alone.
    if (header.field("placanjeid").asInt() != postavke_.virmanskoPl_ID)
        header.setField("opis", "Način plaćanja: " + header.field("placOpis").asString());
    fokus_ = KontrolaProzora::potvrdiUnos;
}

std::string ProzorDokumenta::getDefaultSablon() {
    db::DataSet& sabloni = firma_.tabela("txtsablon");
    // At least one template row is made, so that the table is never empty.
    if (sabloni.isEmpty()) {
        firma_.konekcija().execute("insert into txtsablon(id) values(1)");
        sabloni.refresh();
    }
    // The kind is wrapped in '#' so that only whole ids in uvdok_ids match. Every matching
    // template is joined with a CR-LF line break.
    const std::string vrsta = "#" + zaglavlje().field("vdokid").asString() + "#";
    std::string tekst;
    for (sabloni.first(); !sabloni.eof(); sabloni.next()) {
        if (sabloni.field("uvdok_ids").asString().find(vrsta) == std::string::npos) continue;
        if (!tekst.empty()) tekst += "\r\n";
        tekst += sabloni.field("tekst").asString();
    }
    if (tekst.empty()) return tekst;
    // Without a delivery date, a fixed fallback date from the code is used to fill the date
    // placeholders.
    const std::string isporuka = zaglavlje().field("datisporuke").isNull()
                                     ? std::string("1899-12-30")
                                     : zaglavlje().field("datisporuke").asString();
    const Datum d = Datum::izSql(isporuka);
    tekst = db::replaceAll(tekst, "#rokDana#", rokDana);
    tekst = db::replaceAll(tekst, "#pozNaBr#", IzdvojiBrojRN(zaglavlje().field("extbrojdok").asString()));
    tekst = db::replaceAll(tekst, "#KRdati#", d.kratko());
    tekst =
        db::replaceAll(tekst, "#KRdati1m#", "01." + d.mjesecDvijeCifre() + "." + std::to_string(d.godina));
    tekst = db::replaceAll(tekst, "#dati#", d.dugo() + ".");
    tekst = db::replaceAll(tekst, "#dati1m#",
                           "01." + d.mjesecDvijeCifre() + "." + std::to_string(d.godina) + ".");
    return tekst;
}

void ProzorDokumenta::suziStavkeNaDokument(int dokumentId) {
    // Both item tables are filtered to one document, so the grids and the isEmpty check in
    // laviranje see only its rows.
    radna_.tabela("artdok").setFilter("dokumentid=" + std::to_string(dokumentId));
    radna_.tabela("usldok").setFilter("dokumentid=" + std::to_string(dokumentId));
}

void ProzorDokumenta::potvrdiZaglavlje() {
    db::DataSet& header = zaglavlje();
    if (uUnosu(header)) {
        // The partner and term rules run again only when their values changed since they last ran,
        // so a due date typed by hand is not overwritten.
        if (header.field("partnerid").asString() != partnerPravila_) izlazIzPartnera();
        if (vrijednostiRoka() != rokPravila_) izlazIzRoka();
    }
    odrediMjesecKIFa(header);
    // The company header stays in Insert only until rezervisiId posts it, so only the first
    // confirmation of a new document reserves an id.
    const bool rezervise = noviDokument_ && zaglavljeFirme().state() == db::DataSetState::Insert;
    if (rezervise) rezervisiId();
    try {
        header.post();
    } catch (const db::DbError&) {
        // The reservation is dropped before the error is passed on, so the next confirmation
        // reserves a new id.
        if (rezervise) oslobodiRezervaciju();
        throw;
    }
    // Uses the id copied in by rezervisiId, or the id of the opened document.
    suziStavkeNaDokument(idZaglavlja());
    setujKontroleZaEdit(StanjeProzora::laviranje);
    faultPoint("header-confirmed");
}

DraftRegistry ProzorDokumenta::nacrti() {
    // A new registry each call, bound to the working connection, the company database name and
    // this workstation.
    return DraftRegistry(radna_.konekcija(), firma_.dbPr, radnaStanica_);
}

// The company row only reserves the id; the document itself lives in the working copy. The
// row is marked as a placeholder and the document registered as this workstation's, so that
// a document given up after a crash leaves nothing among the company's documents.
// Until the commit no other program sees the placeholder, and by then it is registered and
// locked as this program's.
void ProzorDokumenta::rezervisiId() {
    DraftRegistry registar = nacrti();
    // The placeholder row, the copied id and the registration either all commit together or none
    // does.
    db::Transaction transakcija(firma_.konekcija());
    zaglavljeFirme().setField("primjedba", registar.placeholderMark());
    zaglavljeFirme().post();
    // The working header takes the id the company table generated, so both copies share one id.
    zaglavlje().setField("id", zaglavljeFirme().field("id"));
    // true registers the document as new, so that discarding it also removes its placeholder from
    // the company table.
    registar.add(static_cast<int>(zaglavljeFirme().field("id").asInt()), true);
    transakcija.commit();
}

// The header could not be written: the placeholder and the registration go, and the header
// waits for its next confirmation as before the first, which reserves a new id.
void ProzorDokumenta::oslobodiRezervaciju() {
    const int id = static_cast<int>(zaglavlje().field("id").asInt());
    // Removes the working rows, the registration and the placeholder row that is still marked.
    odbaciNezavrseni(id, true);
    zaglavlje().setField("id", db::Value{});
    // The company header is refreshed and inserted again, so that its state is Insert and the next
    // confirmation reserves anew.
    zaglavljeFirme().refresh();
    zaglavljeFirme().insert();
}

void ProzorDokumenta::otkaziZaglavlje() {
    // A new document that was never confirmed is dropped with both its headers. Any other document
    // only loses its unsaved edits and stays open in laviranje.
    if (noviDokument_ && zaglavlje().state() == db::DataSetState::Insert) {
        zaglavlje().cancel();
        zaglavljeFirme().cancel();
        noviDokument_ = false;
        setujKontroleZaEdit(StanjeProzora::nista);
        return;
    }
    zaglavlje().cancel();
    setujKontroleZaEdit(StanjeProzora::laviranje);
}

void ProzorDokumenta::ispraviZaglavlje() {
    setujKontroleZaEdit(StanjeProzora::dokument);
    zaglavlje().edit();
}

void ProzorDokumenta::otvoriPonovo() {
    // Both modules are reopened so that they show the rows as the store or the delete left them.
    firma_.zatvoriTabele();
    firma_.otvoriTabele();
    radna_.zatvoriTabele();
    radna_.otvoriTabele();
}

void ProzorDokumenta::brisiDokument(int dokumentId) {
    // Only the working copy and its registration go; the company rows stay untouched.
    brisiTabeleDokumenta(radna_.konekcija(), dokumentId);
    nacrti().remove(dokumentId);
}

bool ProzorDokumenta::kopirajStavke(db::Connection& izvor, const std::string& izvorOpis, db::Connection& cilj,
                                    const std::string& tabela, int dokumentId) {
    // Every column except "id" is copied, so the target assigns new ids; ordering by id keeps the
    // items in their order.
    const std::string kolone = kopirajPoljaBezKljuca(radna_.tabela(tabela), "id");
    try {
        db::copyQueryToTable(izvor,
                             "select " + kolone + " from (select * from " + tabela +
                                 " where dokumentid=" + std::to_string(dokumentId) + " order by id asc) s",
                             cilj, tabela);
        return true;
    } catch (const db::DbError& error) {
        prompt_.message("Stavke dokumenta (" + tabela + ") nisu prenesene " + izvorOpis + ":\r\n" +
                        error.what());
        return false;
    }
}

void ProzorDokumenta::ispraviDokument(int dokumentId) {
    db::DataSet& firme = zaglavljeFirme();
    // The checks run in this order: any stored documents, this id among them, not entered
    // retroactively, not open in another program of this workstation.
    if (firme.isEmpty()) {
        obavjestenja_.notice("Nema ažuriranih dokumenata !");
        return;
    }
    if (!firme.locate("id", db::Value::of(std::int64_t{dokumentId}))) {
        prompt_.message("Dokument " + std::to_string(dokumentId) + " ne postoji.");
        return;
    }
    if (firme.field("retro").asString() == "da") {
        prompt_.message(
            "Odabrali ste retroaktivno ažurirani dokument. Ispravka takvog dokumenta na uobičajeni način "
            "nije dozvoljena!");
        return;
    }
    if (nacrti().inUseElsewhere(dokumentId)) {
        prompt_.message(dokumentOtvorenDrugdje);
        return;
    }
    obavjestenja_.obrisi();
    naslovPanela_ = "ISPRAVKA DOKUMENTA";
    noviDokument_ = false;
    const std::string id = std::to_string(dokumentId);
    bool zadrzi = false;
    if (zaglavlje().locate("id", db::Value::of(std::int64_t{dokumentId}))) {
        // "Yes" keeps the working copy as it stands; "no" drops it and copies the stored document
        // again.
        zadrzi = prompt_.question(
            "Izabrani dokument postoji u pomoćnoj tabeli. Da li želite nastaviti njegovu obradu?");
        if (!zadrzi) brisiDokument(dokumentId);
    }
    if (!zadrzi) {
        // The header is copied with its own id; the items get new ids in kopirajStavke.
        db::copyQueryToTable(firma_.konekcija(), "select * from dokument where id=" + id, radna_.konekcija(),
                             "dokument");
        bool stavke =
            kopirajStavke(firma_.konekcija(), "u radnu kopiju", radna_.konekcija(), "artdok", dokumentId) &&
            kopirajStavke(firma_.konekcija(), "u radnu kopiju", radna_.konekcija(), "usldok", dokumentId);
        if (!stavke) {
            // Without all its items the working copy would overwrite the stored document
            // with less than it holds: drop it and leave the stored document as it is.
            brisiDokument(dokumentId);
            radna_.zatvoriTabele();
            radna_.otvoriTabele();
            return;
        }
    }
    // Registered as not new, so that discarding it later never deletes its company row.
    nacrti().add(dokumentId, false);
    otvoriRadnuKopiju(dokumentId);
}

void ProzorDokumenta::otvoriKreiraniDokument(int dokumentId) {
    // Marked new before opening. The title is set after opening, as otvoriRadnuKopiju does not
    // change it.
    noviDokument_ = true;
    otvoriRadnuKopiju(dokumentId);
    naslovPanela_ = "UNOS NOVOG DOKUMENTA";
}

void ProzorDokumenta::fakturisiOtpremnicuPriAzuriranju(int fakturaId, int otpremnicaId) {
    // Later stores to the company database switch this delivery note to the invoiced kind in the
    // same transaction. One delivery note per invoice; a second call replaces the first.
    otpremniceZaFakturisanje_[fakturaId] = otpremnicaId;
}

db::Connection& ProzorDokumenta::radnaKonekcija() {
    return radna_.konekcija();
}
db::DataSet& ProzorDokumenta::radneStavke() {
    return radna_.tabela("artdok");
}

void ProzorDokumenta::otvoriRadnuKopiju(int dokumentId) {
    radna_.zatvoriTabele();
    radna_.otvoriTabele();
    // The header is located before the term, the items and the complaint flags are read from it.
    zaglavlje().locate("id", db::Value::of(std::int64_t{dokumentId}));
    preuzmiRokIzZaglavlja();
    firma_.tabela("partner").setOrder("naziv");
    suziStavkeNaDokument(dokumentId);
    jeReklamacija_ = zaglavlje().field("vdokid").asInt() == postavke_.reklamacija_ID;
    vrstaReklamacije_ = jeReklamacija_;
    setujKontroleZaEdit(StanjeProzora::laviranje);
    // Replaces the new-item focus set by setujKontroleZaEdit, so an opened document starts on its
    // header data.
    izgled_.fokus = fokus_ = KontrolaProzora::ispraviOsnovnePodatke;
}

std::string ProzorDokumenta::opisNezavrsenog(int dokumentId) {
    const db::ResultSet d =
        radna_.konekcija().query("select extbrojdok, vdokid, partnerid, date_format(datum,'%d.%m.%Y') as "
                                 "dat, uiznos from dokument where id=" +
                                 std::to_string(dokumentId));
    // An empty text tells the caller that the working header is gone, and the caller then discards
    // the draft.
    if (d.empty()) return {};
    // Names for the question only: one that cannot be read is left out.
    auto naziv = [&](const char* tabela, const char* kolona, const char* kljuc) {
        try {
            const db::ResultSet r =
                firma_.konekcija().query(std::string("select ") + kolona + " from " + tabela +
                                         " where id=" + std::to_string(d.at(0, kljuc).asInt()));
            return r.empty() ? std::string() : r.at(0, kolona).asString();
        } catch (const db::DbError&) {
            return std::string();
        }
    };
    std::string opis = naziv("vrstadok", "opis", "vdokid");
    const std::string broj = d.at(0, "extbrojdok").asString();
    // Example: kind name "X" with no number gives "X bez broja"; with number "12/24" it gives "X
    // br. 12/24".
    opis += (opis.empty() ? "" : " ") + (broj.empty() ? std::string("bez broja") : "br. " + broj);
    if (!d.at(0, "dat").isNull()) opis += " od " + d.at(0, "dat").asString();
    if (const std::string partner = naziv("partner", "naziv", "partnerid"); !partner.empty())
        opis += ", " + partner;
    return opis + ", iznos " + iznosZaPrikaz(d.at(0, "uiznos").asDouble(), 2) + " KM";
}

void ProzorDokumenta::odbaciNezavrseni(int dokumentId, bool novi) {
    brisiDokument(dokumentId);
    // Only a row that is still a placeholder goes: a document printed (and so stored) before
    // the crash stays among the company's documents.
    if (novi)
        firma_.konekcija().execute("delete from dokument where id=" + std::to_string(dokumentId) +
                                   " and primjedba like " +
                                   firma_.konekcija().likePrefix(DraftRegistry::placeholderPrefix));
}

bool ProzorDokumenta::ponudiNezavrseniDokument() {
    DraftRegistry registar = nacrti();
    db::Connection& firme = firma_.konekcija();
    // Placeholders of this workstation that no open document owns (the working copy was lost).
    const db::ResultSet rezervacije =
        firme.query("select id from dokument where primjedba=" + firme.quote(registar.placeholderMark()));
    for (std::size_t r = 0; r < rezervacije.size(); ++r) {
        const int id = static_cast<int>(rezervacije.at(r, "id").asInt());
        // Only while it is still a placeholder: a program that has just finished may have
        // stored its document over it since the list was read.
        if (!registar.registered(id) && !registar.inUseElsewhere(id))
            firme.execute("delete from dokument where id=" + std::to_string(id) +
                          " and primjedba=" + firme.quote(registar.placeholderMark()));
    }
    for (const OpenDraft& nacrt : registar.list()) {
        // Another program of this workstation is working on it now.
        if (registar.inUseElsewhere(nacrt.documentId)) continue;
        const std::string opis = opisNezavrsenog(nacrt.documentId);
        // A draft whose working header is gone cannot be described, so it is discarded without
        // asking.
        if (opis.empty()) {
            odbaciNezavrseni(nacrt.documentId, nacrt.isNew);
            continue;
        }
        const bool nastavi = prompt_.question("Pronađen je nezavršen dokument (" + opis +
                                              ").\r\nProgram je prekinut prije nego što je dokument "
                                              "ažuriran.\r\nNastaviti rad na njemu?\r\n(Ne: dokument se "
                                              "odbacuje, a ažurirani dokumenti ostaju kakvi "
                                              "jesu.)");
        if (!nastavi) {
            odbaciNezavrseni(nacrt.documentId, nacrt.isNew);
            continue;
        }
        naslovPanela_ = nacrt.isNew ? "UNOS NOVOG DOKUMENTA" : "ISPRAVKA DOKUMENTA";
        // Kept false even for a draft that was new, so potvrdiZaglavlje does not reserve a second
        // id; its placeholder is already in the company table.
        noviDokument_ = false;
        firma_.zatvoriTabele();
        firma_.otvoriTabele();
        registar.add(nacrt.documentId, nacrt.isNew);
        otvoriRadnuKopiju(nacrt.documentId);
        // Only the first draft accepted is opened; the drafts after it stay registered for a later
        // call.
        return true;
    }
    // With no draft resumed, the working tables are reopened and the company header is refreshed
    // to show the cleanup.
    radna_.zatvoriTabele();
    radna_.otvoriTabele();
    zaglavljeFirme().refresh();
    return false;
}

// The locks of the numbers the header carries, by company database: its document number
// sequence, then the KIF. Every store takes them in this order.
std::vector<std::string> ProzorDokumenta::imenaBravaBrojeva() {
    db::DataSet& header = zaglavlje();
    std::vector<std::string> imena;
    const int vdokid = static_cast<int>(header.field("vdokid").asInt());
    // The sequence's first kind names the lock, so delivery notes and invoiced delivery notes
    // share one. Example: company database "X" and kinds 5 and 6 give "velmora:X:broj:5".
    const int niz = postavke_.nizBrojeva(vdokid).front();
    if (!header.field("extbrojdok").asString().empty())
        imena.push_back("velmora:" + firma_.dbPr + ":broj:" + std::to_string(niz));
    // The KIF lock is taken only when the header carries a KIF number, kif_id 1 with kif_rbr not
    // 0.
    if (header.field("kif_id").asInt() == 1 && header.field("kif_rbr").asInt() != 0)
        imena.push_back("velmora:" + firma_.dbPr + ":kif");
    return imena;
}

// Under the locks, inside the store's transaction: a number another document holds by now
// is replaced in the working header by the next free one.
void ProzorDokumenta::provjeriBrojeve(Prompt& poruke) {
    db::DataSet& header = zaglavlje();
    db::Connection& firme = firma_.konekcija();
    const std::string id = std::to_string(idZaglavlja());
    const int vdokid = static_cast<int>(header.field("vdokid").asInt());
    const std::string broj = header.field("extbrojdok").asString();
    // Looks for another row of the same sequence with this number, leaving out the document's own
    // row.
    if (!broj.empty() && !firme
                              .query("select id from dokument where " + uslovNizaBrojeva(vdokid) +
                                     " and extbrojdok=" + firme.quote(broj) + " and id<>" + id + " limit 1")
                              .empty()) {
        header.edit();
        // The number is emptied so that dodijeliBrojDokumenta gives the next one of the sequence,
        // read on the company connection inside the transaction.
        header.setField("extbrojdok", "");
        dodijeliBrojDokumenta();
        const std::string novi = header.field("extbrojdok").asString();
        header.post();
        poruke.notice("Broj dokumenta " + broj +
                      " je u međuvremenu dodijeljen drugom dokumentu.\r\nDokument dobija broj " + novi + ".");
    }
    const std::int64_t kif = header.field("kif_rbr").asInt();
    if (header.field("kif_id").asInt() == 1 && kif != 0 &&
        !firme
             .query("select id from dokument where kif_id=1 and kif_rbr=" + std::to_string(kif) +
                    " and id<>" + id + " limit 1")
             .empty()) {
        // The KIF number is replaced the same way, with a new one from dajNoviBrojKIFa.
        const int novi = dajNoviBrojKIFa(firme, idZaglavlja());
        header.edit();
        header.setField("kif_rbr", db::Value::of(std::int64_t{novi}));
        header.post();
        poruke.notice("KIF broj " + std::to_string(kif) +
                      " je u međuvremenu dodijeljen drugom dokumentu.\r\n"
                      "Dokument dobija KIF broj " +
                      std::to_string(novi) + ".");
    }
}

// One transaction on the company connection, under the number locks: the stored rows of the
// document are replaced by the working copy and the linked calculation is rebuilt. A crash
// or a failure anywhere before the commit leaves the previous version in the company tables.
void ProzorDokumenta::upisiUBazuFirme(int dokumentId, bool osvjeziVeze, Prompt& poruke) {
    db::Connection& firme = firma_.konekcija();
    db::Connection& radna = radna_.konekcija();
    std::vector<std::unique_ptr<db::NamedLock>> brave;
    for (const std::string& ime : imenaBravaBrojeva())
        brave.push_back(std::make_unique<db::NamedLock>(firme, ime, cekanjeNaBrojeveSekundi));
    db::Transaction transakcija(firme, db::Transaction::Isolation::readCommitted);
    provjeriBrojeve(poruke);
    const std::string id = std::to_string(dokumentId);
    // The document's own rows: a value clipped to its column fails the store.
    std::optional<db::WarningsAsErrors> strogo(std::in_place, firme);
    // The stored receipt number is read before the delete. If the stored invoice had 88 and the
    // working copy has 0, 88 is put back; a working value of 90 stays.
    const db::ResultSet fiskalni = firme.query("select fracbr from dokument where id=" + id + " and vdokid=" +
                                               std::to_string(postavke_.faktura_ID) + " and fracbr<>0");
    // The old rows are deleted and the new ones written inside the transaction, so other
    // connections see either the old version or the new one.
    brisiTabeleDokumenta(firme, dokumentId);
    faultPoint("store.after-delete");
    db::copyQueryToTable(radna, "select * from dokument where id=" + id, firme, "dokument");
    if (!fiskalni.empty())
        firme.execute("update dokument set fracbr=" + std::to_string(fiskalni.at(0, "fracbr").asInt()) +
                      " where id=" + id + " and vdokid=" + std::to_string(postavke_.faktura_ID) +
                      " and (fracbr is null or fracbr=0)");
    faultPoint("store.after-header");
    const struct {
        const char* tabela;
        const char* tacka;
    } stavke[] = {{"artdok", "store.after-articles"}, {"usldok", "store.after-services"}};
    for (const auto& s : stavke) {
        // Items are written without their working ids, in id order, as kopirajStavke does.
        const std::string kolone = kopirajPoljaBezKljuca(radna_.tabela(s.tabela), "id");
        db::copyQueryToTable(radna,
                             "select " + kolone + " from (select * from " + s.tabela +
                                 " where dokumentid=" + id + " order by id asc) s",
                             firme, s.tabela);
        faultPoint(s.tacka);
    }
    strogo.reset();
    if (osvjeziVeze && osvjeziVeze_) {
        // A calculation that cannot be rebuilt stays as it was; the document is stored anyway.
        firme.execute("savepoint veze");
        bool osvjezena = false;
        try {
            osvjezena = osvjeziVeze_(dokumentId, poruke);
        } catch (const db::DbError& error) {
            // A deadlock or lock timeout ends the whole transaction, so it is passed up for
            // azurirajDokument to try the whole store again.
            if (prekinutaTransakcija(error)) throw;
            poruke.message(error.what());
        }
        if (!osvjezena) firme.execute("rollback to savepoint veze");
        faultPoint("store.after-stock-link");
    }
    if (auto o = otpremniceZaFakturisanje_.find(dokumentId); o != otpremniceZaFakturisanje_.end())
        firme.execute("update dokument set vdokid=" + std::to_string(postavke_.otpremnica_r_ID) +
                      " where id=" + std::to_string(o->second) +
                      " and vdokid=" + std::to_string(postavke_.otpremnica_ID));
    if (upisUzDokument_) upisUzDokument_(dokumentId);
    transakcija.commit();
    // The entry is erased only after the commit, so a store that is tried again still switches the
    // delivery note.
    otpremniceZaFakturisanje_.erase(dokumentId);
    faultPoint("store.after-commit");
}

// The guard of the store: the totals summed once from the working items, checked, and
// written to the working header when the items changed without them (an item posted as it
// was). False after a message naming the total that does not fit.
bool ProzorDokumenta::ukupnoPremaStavkama(int dokumentId) {
    db::Connection& radna = radna_.konekcija();
    const std::string id = std::to_string(dokumentId);
    const std::string& osnov = postavke_.defOsnovPrihodaZaKontKIF;
    // Sums the working items and checks that the totals fit the header's columns; an empty
    // optional means one does not fit.
    const auto ukupno = ukupnoUKolonama(zaglavlje().columns(), saberiStavke(radna, id), osnov, prompt_);
    if (!ukupno) {
        prompt_.message("Dokument nije snimljen u bazu firme.\r\nRadna kopija dokumenta je sačuvana.");
        return false;
    }
    if (*ukupno != procitajUkupno(radna, id)) {
        // Written only when the totals differ from the stored ones; the notices go to the window's
        // notice area.
        upisiUkupno(radna, id, *ukupno, osnov, obavjestenja_);
        // A header that is not being entered is refreshed, so it shows the new totals.
        if (!uUnosu(zaglavlje())) zaglavlje().refresh();
    }
    return true;
}

bool ProzorDokumenta::azurirajDokument(int dokumentId, bool osvjeziVeze, bool podsjetnik) {
    // Items still open in the grid are posted first; a refusal stops the store.
    if (posaljiOtvoreneStavke_ && !posaljiOtvoreneStavke_()) return false;
    if (!ukupnoPremaStavkama(dokumentId)) return false;
    db::DataSet& header = zaglavlje();
    // The reminder is a box only; the invoice is stored anyway.
    if (podsjetnik && header.field("fracbr").asInt() == 0 &&
        header.field("vdokid").asInt() == postavke_.faktura_ID && postavke_.imaFiskalniUredjaj())
        prompt_.message(upozorenjeFiskalni);

    // Example: a deadlock on tries 1 and 2 starts again, while one on try 3 is reported. Any other
    // DbError is reported at once.
    for (int pokusaj = 1;; ++pokusaj) {
        OdlozenePoruke poruke;
        try {
            upisiUBazuFirme(dokumentId, osvjeziVeze, poruke);
            // Held messages are shown only after the store, when the number locks are already out
            // of scope.
            poruke.prikazi(obavjestenja_);
            return true;
        } catch (const db::DbError& error) {
            if (prekinutaTransakcija(error) && pokusaj < pokusajaSnimanja) continue;
            poruke.prikazi(obavjestenja_);
            prompt_.message("Dokument nije snimljen u bazu firme:\r\n" + std::string(error.what()) +
                            "\r\nRadna kopija dokumenta je sačuvana.");
            return false;
        }
    }
}

void ProzorDokumenta::preuzmiFiskalniBroj() {
    db::DataSet& header = zaglavlje();
    const std::string id = std::to_string(idZaglavlja());
    const db::ResultSet stored = firma_.konekcija().query("select fracbr from dokument where id=" + id);
    // A missing row or a NULL receipt number leaves the working header as it is.
    if (stored.empty() || stored.at(0, "fracbr").isNull()) return;
    const std::int64_t broj = stored.at(0, "fracbr").asInt();
    // The header is edited only when the number differs.
    if (header.field("fracbr").asInt() == broj) return;
    header.edit();
    header.setField("fracbr", db::Value::of(broj));
    header.post();
}

bool ProzorDokumenta::posaljiOtvoreno() {
    db::DataSet& header = zaglavlje();
    if (uUnosu(header)) {
        // A header never confirmed has no id yet, so one is reserved before the post.
        if (zaglavljeFirme().state() == db::DataSetState::Insert) rezervisiId();
        header.post();
    }
    return !posaljiOtvoreneStavke_ || posaljiOtvoreneStavke_();
}

bool ProzorDokumenta::skloniDokument() {
    if (!posaljiOtvoreno()) return false;
    const int id = idZaglavlja();
    obavjestenja_.obrisi();
    if (!azurirajDokument(id, true)) return false;
    // What the store itself says (a number given anew) is about the stored document and
    // stays on the idle window.
    const std::string sklanjanje = obavjestenja_.tekst();
    // Runs only after a successful store; if the store failed, the working copy is kept.
    brisiDokument(id);
    noviDokument_ = false;
    setujKontroleZaEdit(StanjeProzora::nista);
    otvoriPonovo();
    if (!sklanjanje.empty()) obavjestenja_.notice(sklanjanje);
    return true;
}

void ProzorDokumenta::brisiPrikazaniDokument() {
    if (!izgled_.panelDokumenta) return;
    if (!prompt_.question("Zaista želite obrisati prikazani dokument?")) return;
    const int id = idZaglavlja();
    db::Connection& firme = firma_.konekcija();
    {
        // The links and the document's rows are deleted in one transaction, committed before the
        // working copy is touched.
        db::Transaction transakcija(firme, db::Transaction::Isolation::readCommitted);
        if (brisiVeze_) brisiVeze_(id);
        brisiTabeleDokumenta(firme, id);
        transakcija.commit();
    }
    // A pending delivery note switch for this document is dropped along with the document.
    otpremniceZaFakturisanje_.erase(id);
    brisiDokument(id);
    noviDokument_ = false;
    otvoriPonovo();
    setujKontroleZaEdit(StanjeProzora::nista);
}

} // namespace velmora::documents
