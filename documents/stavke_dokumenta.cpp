/*
 * Drives the item pages of a document window: article items (`artdok`) and service items
 * (`usldok`) in the working copy, with lookup fields into the catalogues set up once in the
 * constructor. Each field-exit handler works out the dependent values (price, discount, VAT,
 * amount, margin) from the catalogue, the partner's special conditions and the settings.
 * Confirming writes the item and the header totals it gives in one transaction. The item sums are
 * cached in `zbirovi_` for the document id in `zbiroviZa_`, and every change of window state goes
 * through `stanje`, which clears the page's status texts before the window's own callback runs.
 */
#include "documents/stavke_dokumenta.h"

#include "core/bosnian_number.h"
#include "core/data_module.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "core/fault_point.h"
#include "core/iznos_u_koloni.h"
#include "core/prompt.h"
#include "core/unos_kolone.h"
#include "documents/cijene.h"
#include "documents/period_usluge.h"
#include "documents/postavke_dokumenta.h"
#include "documents/stock_links.h"

#include <cmath>
#include <map>

namespace velmora::documents {

namespace {

const char* praznaStavka = "Nedovršena (prazna) stavka! Dovršite unos ili ga otkažite!";
const char* pitanjeBrisanja = "Zaista želite obrisati odabranu stavku?";

// Only a row being inserted or edited takes field changes; most handlers return early otherwise.
bool uUnosu(const db::DataSet& stavke) {
    return stavke.state() == db::DataSetState::Insert || stavke.state() == db::DataSetState::Edit;
}

// The id of an entry added to a catalogue while the item is being entered.
std::optional<std::string> noviUKatalogu(const db::DataSet& stavke, const catalogue::OtvaracKataloga& otvori,
                                         const std::string& dugme) {
    // The catalogue opener is called only during entry; outside it no catalogue window is opened.
    return uUnosu(stavke) ? otvori(dugme) : std::nullopt;
}

// The item's catalogue id emptied first and then set, so that even the same id counts as
// a change; answers whether the item has one now.
bool postaviId(db::DataSet& stavke, const char* polje, const std::string& id) {
    stavke.setField(polje, db::Value::null());
    if (id.empty()) return false;
    stavke.setField(polje, id);
    return true;
}

// A lookup field's name on the item and the catalogue column it reads.
struct Pretrazivanje {
    const char* ime = nullptr;
    const char* kolona = nullptr;
};

// The catalogue columns an item shows and its rules read: looked up by the item's article
// or service, and through the catalogue row's assortment group.
void dodajPretrazivanja(db::DataSet& stavke, TDataModule1& firma, const char* kljuc, const char* katalog,
                        std::initializer_list<Pretrazivanje> izKataloga, const char* kljucAsortimana,
                        std::initializer_list<Pretrazivanje> izAsortimana) {
    // Each catalogue field is keyed by the item's id column (`artikalid` or `uslugaid`) against
    // the catalogue's `id`.
    for (const Pretrazivanje& p : izKataloga)
        stavke.addLookupField({p.ime, kljuc, &firma.tabela(katalog), "id", p.kolona});
    // The assortment id is brought over as its own lookup field, and that field is the key of the
    // assortment lookups that follow.
    stavke.addLookupField({kljucAsortimana, kljuc, &firma.tabela(katalog), "id", "asortimanid"});
    for (const Pretrazivanje& p : izAsortimana)
        stavke.addLookupField({p.ime, kljucAsortimana, &firma.tabela("asortiman"), "id", p.kolona});
}

// The item field that the article search box shows in each search mode.
const char* poljePretrage(int nacin) {
    // Indexed without a check; the callers clamp the mode to 0..3 first.
    static const char* polja[] = {"artikalid", "kat_br", "barkod", "nazivArtikla"};
    return polja[nacin];
}

int nacinIzPostavke(const std::string& biraSeArtikalPo) {
    auto broj = procitajBroj(biraSeArtikalPo);
    // Any text that is not a number from 0 to 3 falls back to mode 0: "2" gives the barcode, "7"
    // or "" give the article id.
    return broj && (*broj == 0 || *broj == 1 || *broj == 2 || *broj == 3) ? static_cast<int>(*broj) : 0;
}

// A computed amount as a field value; a division by zero leaves the field empty.
db::Value iznosPolja(long double vrijednost) {
    return std::isfinite(vrijednost) ? db::Value::of(static_cast<double>(vrijednost)) : db::Value::null();
}

std::optional<UsloviKupca> procitajUslove(db::Connection& firme, std::int64_t partnerId, int artikalId) {
    // When several `parart` rows match, `order by id` takes the one with the smallest id; null
    // columns mean that condition is not set.
    db::ResultSet red =
        firme.query("select rabat,cijenabp,cijena from parart where partnerid=" + std::to_string(partnerId) +
                    " and artikalid=" + std::to_string(artikalId) + " order by id limit 0,1");
    if (red.empty()) return std::nullopt;
    return UsloviKupca{red.at(0, "rabat"), red.at(0, "cijenabp"), red.at(0, "cijena")};
}

} // namespace

StavkeDokumenta::StavkeDokumenta(TDataModule1& firma, TDMlokalni& radna, const PostavkeDokumenta& postavke,
                                 int poslovnaGodina, Prompt& prompt,
                                 std::function<void(StanjeProzora)> setujKontroleZaEdit,
                                 std::function<void()> osvjeziZaglavlje)
    : firma_(firma), radna_(radna), postavke_(postavke), poslovnaGodina_(poslovnaGodina), prompt_(prompt),
      setujKontroleZaEdit_(std::move(setujKontroleZaEdit)), osvjeziZaglavlje_(std::move(osvjeziZaglavlje)) {
    // Articles take VAT rate, assortment discount and the partner-discount flag through the
    // assortment; services also take the assortment's description, which decides whether a service
    // period is shown.
    dodajPretrazivanja(artikli(), firma_, "artikalid", "artikal",
                       {{"barkod", "barkod"},
                        {"nazivArtikla", "naziv"},
                        {"mjera", "mjera"},
                        {"kat_br", "kat_br"},
                        {"plu_kod", "plu_kod"},
                        {"cijenaArtikla", "cijena"},
                        {"cijenaBP", "cijenabp"},
                        {"kolicinaPaketa", "kolpaketa"}},
                       "asortimanArtikla",
                       {{"stopaPDV", "porez"}, {"asortPopust", "popust"}, {"mozePopPar", "mozepopustp"}});
    dodajPretrazivanja(usluge(), firma_, "uslugaid", "usluga",
                       {{"nazivUsluge", "naziv"},
                        {"cijenaUsluge", "cijena"},
                        {"mjera", "mjera"},
                        {"barkod", "barkod"},
                        {"cijenaBP", "cijenabp"},
                        {"kolicinaPaketa", "kolpaketa"},
                        {"plu_kod", "plu_kod"},
                        {"kat_br", "kat_br"}},
                       "asortimanUsluge",
                       {{"stopaPDV", "porez"},
                        {"asortPopust", "popust"},
                        {"mozePopPar", "mozepopustp"},
                        {"asortOpis", "opis"}});
}

db::DataSet& StavkeDokumenta::artikli() {
    return radna_.tabela("artdok");
}
db::DataSet& StavkeDokumenta::usluge() {
    return radna_.tabela("usldok");
}
db::DataSet& StavkeDokumenta::zaglavlje() {
    return radna_.tabela("dokument");
}

VezeSaSkladistem StavkeDokumenta::veze() {
    return {firma_.konekcija(), firma_.dbMat, firma_.dbPr};
}

int StavkeDokumenta::artikal() {
    // An article id of 0 stands for no article chosen in every check below.
    return static_cast<int>(brojPolja(artikli().field("artikalid")));
}

void StavkeDokumenta::stanje(StanjeProzora novo) {
    // The page's own state is reset before the window reacts to the new state.
    kontroleZaStanje(novo);
    setujKontroleZaEdit_(novo);
}

void StavkeDokumenta::kontroleZaStanje(StanjeProzora stanje) {
    if (stanje != StanjeProzora::stavke && stanje != StanjeProzora::laviranje) {
        // The window left the document or opens another: its sums are read anew.
        zbirovi_.reset();
        return;
    }
    // Entering or browsing items clears the price and stock status; only browsing also empties the
    // search text and the last-purchase flag.
    statusCijene_.clear();
    statusStanja_ = {};
    if (stanje == StanjeProzora::laviranje) {
        tekstPretrage_.clear();
        zadnjaNabavka_ = false;
    }
}

std::string natpisPoljaStavke(const std::string& kolona) {
    static const std::map<std::string, std::string> natpisi = {
        {"masjed", "masna jedinica"},
        {"brojpaketa", "broj paketa"},
        {"kolicina", "količina"},
        {"cijena", "cijena bez PDV"},
        {"popproc", "popust %"},
        {"popust", "popust"},
        {"datumOd", "za period od"},
        {"datumDo", "do"},
        {"izvedeno", "izvedeni radovi sa PDV"},
        {"naplaceno", "naplaćeno"},
        {"porez", "PDV"},
        {"iznos", "iznos"},
        {"ncijena", "nabavna cijena"},
    };
    const auto natpis = natpisi.find(kolona);
    // A column without a label is named by itself in messages.
    return natpis == natpisi.end() ? kolona : natpis->second;
}

bool StavkeDokumenta::izlazIzPolja(StranicaStavki stranica, const std::string& kolona,
                                   const std::string& tekst) {
    const bool artikli = stranica == StranicaStavki::artikli;
    db::DataSet& stavka = artikli ? this->artikli() : usluge();
    // Outside entry the field is left and nothing is recomputed.
    if (!uUnosu(stavka)) return true;
    // The text is parsed by the column's type and stored; a text that does not parse shows why and
    // returns false with nothing stored.
    for (const db::Column& opis : stavka.columns()) {
        if (opis.name != kolona) continue;
        UnosKolone unos = procitajUnosKolone(opis, natpisPoljaStavke(kolona), tekst);
        if (!unos.vrijednost) {
            prompt_.message(unos.poruka);
            return false;
        }
        stavka.setField(kolona, std::move(*unos.vrijednost));
    }
    // The column decides which values follow; discount and discount-percent exits are handled only
    // on the article page.
    if (kolona == "brojpaketa")
        izlazIzBrojaPaketa(stranica);
    else if (kolona == "kolicina" || kolona == "cijena")
        izlazIzKolicineIliCijene(stranica);
    else if (kolona == "masjed")
        izlazIzMasneJedinice();
    else if (kolona == "popust" && artikli)
        izlazIzPopusta();
    else if (kolona == "popproc" && artikli)
        izlazIzPostotkaPopusta();
    else if (kolona == "izvedeno" || kolona == "naplaceno")
        rekalkStavkaU();
    return true;
}

void StavkeDokumenta::izlazIzSifre(StranicaStavki stranica, const std::string& tekst) {
    const bool artikli = stranica == StranicaStavki::artikli;
    if (!uUnosu(artikli ? this->artikli() : usluge())) return;
    // A code that is not an integer is ignored, leaving the row as it is.
    const auto id = cijeliBroj(tekst);
    if (!id) return;
    if (artikli) {
        izaberiArtikal(*id);
        izlazIzIdArtikla();
    } else {
        izaberiUslugu(*id);
        izlazIzNazivaIliBarkodaUsluge();
    }
}

// --- Article items ---------------------------------------------------------------------

void StavkeDokumenta::novaStavkaArtikla() {
    artikli().insert();
    // The new item belongs to the document in the header.
    artikli().setField("dokumentid", zaglavlje().field("id"));
    stanje(StanjeProzora::stavke);
    nacinPretrage_ = nacinIzPostavke(postavke_.biraSeArtikalPo);
    // Set after `stanje`, since only browsing clears the search text.
    tekstPretrage_ = "*";
}

void StavkeDokumenta::ispraviStavkuArtikla() {
    stanje(StanjeProzora::stavke);
    nacinPretrage_ = nacinIzPostavke(postavke_.biraSeArtikalPo);
    // The search box shows the current article before the row is opened for editing.
    prikaziUPretrazi();
    artikli().edit();
}

bool StavkeDokumenta::potvrdiStavkuArtikla() {
    // Special conditions cached for this item are dropped only when it is written, so a refused
    // item keeps them.
    if (!potvrdi(artikli(), "artikalid", decimaleArtdok())) return false;
    uslovi_.reset();
    stanje(StanjeProzora::laviranje);
    return true;
}

void StavkeDokumenta::otkaziStavkuArtikla() {
    uslovi_.reset();
    stanje(StanjeProzora::laviranje);
    artikli().cancel();
}

void StavkeDokumenta::izaberiArtikal(int id) {
    artikli().setField("artikalid", db::Value::of(std::int64_t{id}));
    prikaziUPretrazi();
}

void StavkeDokumenta::postaviArtikal(const std::string& id) {
    // An emptied id only refreshes the search box; a new id runs the same steps as leaving the id
    // field.
    if (postaviId(artikli(), "artikalid", id))
        izlazIzIdArtikla();
    else
        prikaziUPretrazi();
}

bool StavkeDokumenta::dodajNoviArtikal(const catalogue::OtvaracKataloga& otvori) {
    const auto id = noviUKatalogu(artikli(), otvori, "ARTIKAL");
    if (id) postaviArtikal(*id);
    return id.has_value();
}

bool StavkeDokumenta::ulazUBrojPaketa() {
    preuzmiDoPretrage();
    // Without an article nothing is priced and false is returned.
    if (artikal() == 0) return false;
    // The partner's special conditions, when there are any, take precedence over the usual price
    // and discount rules.
    cijenaIPopust(specijalneVeze());
    prikaziUPretrazi();
    return true;
}

void StavkeDokumenta::izlazIzIdArtikla() {
    preuzmiDoPretrage();
}

void StavkeDokumenta::izlazIzNazivaArtikla() {
    cijenaIPopust(specijalneVeze());
    prikaziUPretrazi();
}

void StavkeDokumenta::izlazIzBarkodaArtikla() {
    preuzmiCijenu(praviloCijene());
    primijeniPopust(artikli());
    prikaziUPretrazi();
}

void StavkeDokumenta::izlazIzKatBrojaArtikla() {
    prikaziUPretrazi();
}

void StavkeDokumenta::izlazIzMasneJedinice() {
    // Quantity is the unit mass times the package count: 3.8 × 10 = 38; the line amounts are not
    // recomputed here.
    artikli().setField("kolicina", db::Value::of(brojPolja(artikli().field("masjed")) *
                                                 brojPolja(artikli().field("brojpaketa"))));
}

void StavkeDokumenta::izlazIzPopusta() {
    db::DataSet& a = artikli();
    // Quantity 4 at price 25 gives a base of 100; a discount of 15 then gives `popproc` 15 × 100 /
    // 100 = 15.
    long double osnovica =
        static_cast<long double>(brojPolja(a.field("kolicina"))) * brojPolja(a.field("cijena"));
    // Without quantity or price there is no percentage to derive; the line still follows.
    if (osnovica != 0) a.setField("popproc", iznosPolja(brojPolja(a.field("popust")) * 100 / osnovica));
    rekalkStavka(a);
}

void StavkeDokumenta::izlazIzPostotkaPopusta() {
    rekalkStavka(artikli());
}

// Steps shared by entering the package count and leaving the article id: purchase price,
// price, margin, stock and the search box.
void StavkeDokumenta::preuzmiDoPretrage() {
    const bool imaArtikal = artikal() != 0;
    // The last purchase is checked only when the setting is on, the document's `vdokUI` starts
    // with "i" and an article is chosen.
    if (postavke_.gledajNabavke && zaglavlje().field("vdokUI").asString().starts_with("i") && imaArtikal)
        provjeriNabavke();
    preuzmiCijenu(praviloCijene());
    rekalkMarza();
    if (postavke_.vidiStanjeArtikla && imaArtikal) prikaziStanje();
    prikaziUPretrazi();
}

void StavkeDokumenta::provjeriNabavke() {
    // Set even when no purchase is found.
    zadnjaNabavka_ = true;
    if (auto nc = zadnjaNabavnaCijena(veze(), artikal(), postavke_.ncZadnjeNabavkeIzKalk)) {
        artikli().setField("ncijena", db::Value::of(*nc));
        rekalkMarza();
        return;
    }
    prompt_.notice("Nema podataka o zadnjoj nabavci!");
    // No purchase data gives a purchase price of 0 and the margin text "nepoznato" rather than a
    // margin worked out from 0.
    artikli().setField("ncijena", db::Value::of(0.0));
    marza_ = "nepoznato";
}

int StavkeDokumenta::praviloCijene() const {
    // Rule 3 takes the price from calculations and rule 0 from the catalogue; rule 1, the special
    // price, is chosen only by `cijenaIPopust`.
    return postavke_.cijenuUzmiSaMatDok ? 3 : 0;
}

void StavkeDokumenta::preuzmiCijenu(int pravilo, double specijalnaCijenaBP) {
    db::DataSet& a = artikli();
    const double cijenaBP = brojPolja(a.field("cijenaBP"));
    const double cijenaSaPDV = brojPolja(a.field("cijenaArtikla"));
    const double stopa = brojPolja(a.field("stopaPDV"));
    const int d = postavke_.zaokruzenje;
    PreuzetaCijena cijena;
    if (pravilo == 1) {
        cijena = specijalnaCijena(specijalnaCijenaBP, d);
    } else if (pravilo == 3) {
        const int id = artikal();
        // The lambda answers the current calculation price, wholesale or retail as its argument
        // says, for `cijenaIzKalkulacija` to call as it needs.
        auto tekuca = [&](bool veleprodajna) { return tekucaCijenaIzKalk(veze(), id, veleprodajna); };
        cijena = cijenaIzKalkulacija(tekuca, cijenaBP, cijenaSaPDV, stopa, d);
    } else {
        cijena = cijenaIzKataloga(cijenaBP, cijenaSaPDV, stopa, d);
    }
    a.setField("cijena", db::Value::of(cijena.cijena));
    statusCijene_ = "Cijena bez PDV:" + cijena.poruka;
}

void StavkeDokumenta::primijeniPopust(db::DataSet& stavka) {
    auto popust =
        popustPoPravilu(brojPolja(stavka.field("asortPopust")), stavka.field("mozePopPar").asString(),
                        brojPolja(zaglavlje().field("partnerPopust")));
    // When the rule gives no discount, the item keeps its `popproc`.
    if (popust) stavka.setField("popproc", db::Value::of(*popust));
}

void StavkeDokumenta::rekalkMarza() {
    db::DataSet& a = artikli();
    marza_ = tekstMarze(brojPolja(a.field("ncijena")), brojPolja(a.field("cijena")),
                        brojPolja(a.field("popproc")));
}

void StavkeDokumenta::prikaziStanje() {
    db::DataSet& a = artikli();
    UpitStanja upit;
    upit.artikalId = artikal();
    upit.dokumentId = static_cast<int>(zaglavlje().field("id").asInt());
    upit.stavkaId = static_cast<int>(a.field("id").asInt());
    upit.kontaMP = postavke_.kontaMP;
    upit.kontaVP = postavke_.kontaVP;
    upit.vrstakalkPrometKase = postavke_.vrstakalkPrometKase;
    upit.ukljuciKasu = postavke_.vidiStanjeArtiklaSaKase;
    upit.poslovnaGodina = poslovnaGodina_;
    // The shop's cash register is optional; without its connection its sales are not counted.
    db::Connection* kasa = firma_.konekcijaKasa().isOpen() ? &firma_.konekcijaKasa() : nullptr;
    StanjeArtikla stanje = stanjeArtikla(veze(), radna_.konekcija(), kasa, firma_.hostPr, upit);
    // The second flag is set when wholesale stock is not above zero, zero or negative stock
    // included.
    statusStanja_ = {stanje.tekst, !(stanje.veleprodajno > 0)};
}

void StavkeDokumenta::promijeniNacinPretrage(int nacin) {
    // A mode outside 0..3 becomes 0: 5 searches by article id; the box is refreshed only with an
    // article chosen.
    nacinPretrage_ = nacin >= 0 && nacin <= 3 ? nacin : 0;
    if (artikal() != 0) prikaziUPretrazi();
}

void StavkeDokumenta::prikaziUPretrazi() {
    tekstPretrage_ = artikli().field(poljePretrage(nacinPretrage_)).asString();
}

std::optional<UsloviKupca> StavkeDokumenta::specijalneVeze() {
    // Document types in `dokumenti_koriste_NC` ignore `parart`; `uslovi_` is then left as it was.
    if (PostavkeDokumenta::uListi(postavke_.dokumenti_koriste_NC,
                                  static_cast<int>(zaglavlje().field("vdokid").asInt())))
        return std::nullopt;
    uslovi_ = procitajUslove(firma_.konekcija(), zaglavlje().field("partnerid").asInt(), artikal());
    return uslovi_;
}

void StavkeDokumenta::cijenaIPopust(const std::optional<UsloviKupca>& uslovi) {
    // A special price without VAT is taken as rule 1; without it the usual rule applies. A rabat
    // likewise replaces the assortment discount rule.
    if (uslovi && !uslovi->cijenaBP.isNull())
        preuzmiCijenu(1, brojPolja(uslovi->cijenaBP));
    else
        preuzmiCijenu(praviloCijene());
    if (uslovi && !uslovi->rabat.isNull())
        artikli().setField("popproc", db::Value::of(brojPolja(uslovi->rabat)));
    else
        primijeniPopust(artikli());
}

// --- Both pages ------------------------------------------------------------------------

void StavkeDokumenta::izlazIzBrojaPaketa(StranicaStavki stranica) {
    db::DataSet& s = stranica == StranicaStavki::artikli ? artikli() : usluge();
    const double paketa = brojPolja(s.field("brojpaketa"));
    // A zero package count leaves the quantity alone; 3 packages of 12 give 36.
    if (paketa != 0) s.setField("kolicina", db::Value::of(paketa * brojPolja(s.field("kolicinaPaketa"))));
}

void StavkeDokumenta::izlazIzKolicineIliCijene(StranicaStavki stranica) {
    rekalkStavka(stranica == StranicaStavki::artikli ? artikli() : usluge());
}

void StavkeDokumenta::rekalkStavka(db::DataSet& stavka) {
    IznosiStavke iznosi =
        izracunajStavku(brojPolja(stavka.field("kolicina")), brojPolja(stavka.field("cijena")),
                        brojPolja(stavka.field("popproc")), brojPolja(stavka.field("stopaPDV")));
    stavka.setField("popust", iznosPolja(iznosi.popust));
    stavka.setField("porez", iznosPolja(iznosi.porez));
    stavka.setField("iznos", iznosPolja(iznosi.iznos));
    // Only the article page has a margin; the data set is told apart by address.
    if (&stavka == &artikli()) rekalkMarza();
}

bool StavkeDokumenta::potvrdi(db::DataSet& stavka, const char* stavkaKataloga,
                              const std::vector<DecimaleKolone>& kolone) {
    // An item without a catalogue entry is refused before anything is written.
    if (brojPolja(stavka.field(stavkaKataloga)) == 0) {
        prompt_.message(praznaStavka);
        return false;
    }
    if (!upisi(stavka, kolone)) return false;
    faultPoint("item-confirmed");
    return true;
}

// The item row in entry, rounded to its columns, written with the document totals it gives:
// first every amount is checked against its column and the totals against the header's, so
// that a refused item leaves the working copy as it was. A value the server would still
// clip (a warning) fails the write, which is then rolled back.
bool StavkeDokumenta::upisi(db::DataSet& stavka, const std::vector<DecimaleKolone>& kolone) {
    // Rounded before the range check, so the check sees the value that is stored.
    zaokruziZaUpis(stavka, kolone);
    for (const DecimaleKolone& k : kolone) {
        // Empty amounts are not checked against their column.
        if (praznoPolje(stavka.field(k.kolona))) continue;
        if (auto poruka = iznosIzvanKolone(stavka.columns(), k.kolona, natpisPoljaStavke(k.kolona),
                                           brojPolja(stavka.field(k.kolona)))) {
            prompt_.message(*poruka);
            return false;
        }
    }
    // The new sums come from the cached ones and the item's contribution, so the header totals are
    // checked before anything is written; `ukupnoSa` refuses totals that do not fit, after its own
    // message.
    ZbiroviStavki novi = zbirovi();
    novi -= doprinosStavke(stavka, true);
    novi += doprinosStavke(stavka, false);
    const auto ukupno = ukupnoSa(novi);
    if (!ukupno) return false;
    // The item and the header totals it gives are written together: one commit, and a
    // working copy whose totals always match its items, whenever the program stops.
    bool upisana = false;
    try {
        db::Transaction transakcija(radna_.konekcija());
        // For this scope a server warning fails the statement, so a clipped value aborts the
        // transaction.
        db::WarningsAsErrors strogo(radna_.konekcija());
        stavka.post();
        upisana = true;
        // The totals go to `zbiroviZa_`, the document the cached sums were read for.
        upisiUkupno(radna_.konekcija(), zbiroviZa_, *ukupno, postavke_.defOsnovPrihodaZaKontKIF, prompt_);
        transakcija.commit();
    } catch (const db::DbError& greska) {
        // The row the data set holds as written was rolled back with the totals.
        if (upisana) stavka.refresh();
        prompt_.message("Stavka nije upisana:\r\n" + std::string(greska.what()));
        return false;
    }
    // The cache takes the new sums only after the commit; a failure leaves it on the stored state.
    zbirovi_ = novi;
    osvjeziZaglavlje_();
    return true;
}

const ZbiroviStavki& StavkeDokumenta::zbirovi() {
    const std::string id = zaglavlje().field("id").asString();
    // The cache is read again when it was reset or belongs to another document id.
    if (!zbirovi_ || zbiroviZa_ != id) {
        zbirovi_ = saberiStavke(radna_.konekcija(), id);
        zbiroviZa_ = id;
    }
    return *zbirovi_;
}

// The totals the sums give, or nothing after a message naming the one that does not fit.
std::optional<UkupnoDokumenta> StavkeDokumenta::ukupnoSa(const ZbiroviStavki& zbirovi) {
    return ukupnoUKolonama(zaglavlje().columns(), zbirovi, postavke_.defOsnovPrihodaZaKontKIF, prompt_);
}

void StavkeDokumenta::postaviUkupno(const ZbiroviStavki& zbirovi, const UkupnoDokumenta& ukupno) {
    // The cache takes the sums first; if writing the totals fails it is reset, so the next read
    // sums the items from the store.
    zbirovi_ = zbirovi;
    try {
        upisiUkupno(radna_.konekcija(), zbiroviZa_, ukupno, postavke_.defOsnovPrihodaZaKontKIF, prompt_);
    } catch (const db::DbError&) {
        zbirovi_.reset(); // the store sums the items again
        prompt_.message("Greška pri rekalkulaciji ukupno?");
    }
    osvjeziZaglavlje_();
}

void StavkeDokumenta::brisiStavku(StranicaStavki aktivna) {
    db::DataSet& s = aktivna == StranicaStavki::artikli ? artikli() : usluge();
    // An empty page or a declined question changes nothing.
    if (s.isEmpty() || !prompt_.question(pitanjeBrisanja)) return;
    ZbiroviStavki novi = zbirovi();
    novi -= doprinosStavke(s, true);
    // Totals that would not fit the header stop the deletion before the row is removed.
    const auto ukupno = ukupnoSa(novi);
    if (!ukupno) return;
    // The row is removed before the totals are written, and the two are not one transaction.
    s.remove();
    postaviUkupno(novi, *ukupno);
    stanje(StanjeProzora::laviranje);
}

void StavkeDokumenta::stornirajStavku() {
    db::DataSet& a = artikli();
    // With no article item there is nothing to reverse.
    if (a.isEmpty()) return;
    const db::Value izvorna = a.field("id");
    std::vector<std::pair<std::string, db::Value>> polja;
    // Every column but `id` is copied, so the reversing row gets its own id.
    for (const db::Column& kolona : a.columns())
        if (kolona.name != "id") polja.emplace_back(kolona.name, a.field(kolona.name));
    a.insert();
    for (const auto& [ime, vrijednost] : polja) {
        const bool negira =
            ime == "kolicina" || ime == "brojpaketa" || ime == "popust" || ime == "porez" || ime == "iznos";
        // Quantity, packages, discount, VAT and amount change sign while price and percentages
        // stay: quantity 5 gives −5; null fields stay null.
        a.setField(ime, negira && !vrijednost.isNull() ? db::Value::of(-brojPolja(vrijednost)) : vrijednost);
    }
    // A refused reversal is cancelled; a written one leaves the cursor back on the original item.
    if (!upisi(a, decimaleArtdok())) {
        a.cancel();
        return;
    }
    a.locate("id", izvorna);
}

bool StavkeDokumenta::posaljiOtvoreneStavke() {
    // Articles before services; the first item that fails to write stops the loop and returns
    // false.
    for (auto [stavke, kolone] :
         {std::pair{&artikli(), &decimaleArtdok()}, std::pair{&usluge(), &decimaleUsldok()}})
        if (uUnosu(*stavke) && !upisi(*stavke, *kolone)) return false;
    return true;
}

void StavkeDokumenta::varUnosa() {
    // Milk purchase labels apply when that setting is on and the document type is not listed as
    // standard.
    const bool otkup = postavke_.otkupMlijeka &&
                       !PostavkeDokumenta::uListi(postavke_.otkupMlijeka_standardniDok,
                                                  static_cast<int>(zaglavlje().field("vdokid").asInt()));
    natpisi_ =
        otkup ? NatpisiArtikla{true, "masnaJedinica", "količina(lit)", "ukup.mas.jed.", "cijena mas.jed."}
              : NatpisiArtikla{};
}

// --- Service items ---------------------------------------------------------------------

void StavkeDokumenta::novaStavkaUsluge() {
    usluge().insert();
    usluge().setField("dokumentid", zaglavlje().field("id"));
    // The column's default, so that a line computed before the row is stored sees it.
    usluge().setField("kolicina", "1");
    // 0 matches no service, so the first service chosen takes its catalogue price.
    cijenaUslugeZa_ = 0;
    stanje(StanjeProzora::stavke);
}

void StavkeDokumenta::ispraviStavkuUsluge() {
    stanje(StanjeProzora::stavke);
    usluge().edit();
    // The corrected item keeps its price until another service is chosen.
    cijenaUslugeZa_ = usluge().field("uslugaid").asInt();
}

bool StavkeDokumenta::potvrdiStavkuUsluge() {
    if (!potvrdi(usluge(), "uslugaid", decimaleUsldok())) return false;
    stanje(StanjeProzora::laviranje);
    return true;
}

void StavkeDokumenta::otkaziStavkuUsluge() {
    stanje(StanjeProzora::laviranje);
    usluge().cancel();
}

void StavkeDokumenta::izaberiUslugu(int id) {
    // Unlike articles, no search box is refreshed.
    usluge().setField("uslugaid", db::Value::of(std::int64_t{id}));
}

void StavkeDokumenta::postaviUslugu(const std::string& id) {
    // An emptied id only clears the service.
    if (postaviId(usluge(), "uslugaid", id)) izlazIzNazivaIliBarkodaUsluge();
}

std::optional<catalogue::PostavkePretrage> StavkeDokumenta::pretragaUsluge() {
    // Only during entry is there a service to search for.
    if (!uUnosu(usluge())) return std::nullopt;
    return catalogue::setUsluga(firma_.dbPr, "usluga", usluge().field("nazivUsluge").asString());
}

bool StavkeDokumenta::dodajNovuUslugu(const catalogue::OtvaracKataloga& otvori) {
    const auto id = noviUKatalogu(usluge(), otvori, "USLUGA");
    if (id) postaviUslugu(*id);
    return id.has_value();
}

void StavkeDokumenta::izlazIzNazivaIliBarkodaUsluge() {
    db::DataSet& u = usluge();
    // The period fields are shown for assortments described "usluge za period"; a period is
    // proposed only while `datumOd` is empty.
    periodVidljiv_ = u.field("asortOpis").asString() == "usluge za period";
    if (periodVidljiv_ && praznoPolje(u.field("datumOd"))) predloziPeriodUsluge();
    primijeniPopust(u);
    preuzmiCijenuUsluge();
}

void StavkeDokumenta::preuzmiCijenuUsluge() {
    db::DataSet& u = usluge();
    const std::int64_t usluga = u.field("uslugaid").isNull() ? 0 : u.field("uslugaid").asInt();
    // The same service as last priced keeps its price: correcting item 12 keeps it, while choosing
    // service 15 loads the catalogue price.
    if (usluga == 0 || usluga == cijenaUslugeZa_) return;
    cijenaUslugeZa_ = usluga;
    const CijenaUsluge cijena = cijenaUslugeIzKataloga(
        brojPolja(u.field("cijenaBP")), brojPolja(u.field("cijenaUsluge")), brojPolja(u.field("stopaPDV")),
        postavke_.zaokruzenje, postavke_.gradjevinskaFirma);
    // The value goes to `izvedeno` when the price rule says so, and the line is then worked out by
    // `rekalkStavkaU` on leaving that field.
    u.setField(cijena.uIzvedeno ? "izvedeno" : "cijena", db::Value::of(cijena.vrijednost));
    statusCijene_ = "Cijena bez PDV:" + cijena.poruka;
    if (!cijena.uIzvedeno) rekalkStavka(u);
}

void StavkeDokumenta::predloziPeriodUsluge() {
    db::DataSet& u = usluge();
    auto period = predlozeniPeriod(
        firma_.konekcija(), static_cast<int>(zaglavlje().field("partnerid").asInt()),
        static_cast<int>(u.field("uslugaid").asInt()), static_cast<int>(zaglavlje().field("id").asInt()));
    // Without a proposed period the dates stay as they are.
    if (!period) return;
    u.setField("datumOd", period->od.uSql());
    u.setField("datumDo", period->doDatuma.uSql());
}

std::optional<db::ResultSet> StavkeDokumenta::ranijeNaplateUsluge() {
    // Built from the header's partner, the item's service and the header's document id.
    db::ResultSet fakturisane = firma_.konekcija().query(
        upitFakturisanihUsluga(static_cast<int>(zaglavlje().field("partnerid").asInt()),
                               static_cast<int>(usluge().field("uslugaid").asInt()),
                               static_cast<int>(zaglavlje().field("id").asInt())));
    if (fakturisane.empty()) {
        prompt_.notice(uslugaNijeFakturisana);
        return std::nullopt;
    }
    return fakturisane;
}

void StavkeDokumenta::rekalkStavkaU() {
    db::DataSet& u = usluge();
    // With either amount empty, the values derived from them are cleared rather than left stale.
    if (praznoPolje(u.field("izvedeno")) || praznoPolje(u.field("naplaceno"))) {
        for (const char* polje : {"iznos", "porez", "popust", "cijena"})
            u.setField(polje, db::Value::null());
        return;
    }
    // Price, discount, VAT and amount are worked back from the executed and charged amounts, the
    // VAT rate, the discount percent and the quantity.
    StavkaIzIznosa s = izracunajIzIznosa(brojPolja(u.field("izvedeno")), brojPolja(u.field("naplaceno")),
                                         brojPolja(u.field("stopaPDV")), brojPolja(u.field("popproc")),
                                         brojPolja(u.field("kolicina")));
    u.setField("iznos", iznosPolja(s.iznos));
    u.setField("porez", iznosPolja(s.porez));
    u.setField("popust", iznosPolja(s.popust));
    u.setField("cijena", iznosPolja(s.cijena));
}

} // namespace velmora::documents
