/*
 * Holds the state of the report query dialog without any widgets. The constructor sets the period
 * defaults and reads the document-kind, payment and partner lists through the connection. The
 * setters keep the period consistent: months are clamped, "from" never ends up after "to", and a
 * month or year change rebuilds both dates. Choices are checked against the loaded lists. The
 * partner search runs through the injected opener, and the address panel becomes a LIKE fragment
 * for the caller's query.
 */
#include "catalogue/dijalog_perioda.h"

#include "catalogue/pretraga.h"
#include "core/data_module.h"
#include "core/db/data_set.h"

#include <algorithm>
#include <tuple>

namespace velmora::catalogue {

namespace {

// Used by the constructor, both month setters and samoOdMjesecaDoMjeseca, so a month never leaves
// 1..12 (0 gives 1, 13 gives 12).
int uMjesec(int m) {
    return std::clamp(m, 1, 12);
}
int uGodinu(int g) {
    return std::clamp(g, 2000, 2100);
}

// An empty id is never "in the list", so the selecting callers clear the choice for it.
bool uListi(const std::vector<StavkaListe>& lista, std::optional<int> id) {
    return id && std::any_of(lista.begin(), lista.end(), [&](const StavkaListe& s) { return s.id == *id; });
}

// An empty text gives an empty string, so the two conditions can simply be concatenated. In
// "anywhere" mode the escaped text is wrapped in % on both sides before quoting, so "Sa" becomes
// the quoted pattern %Sa%.
std::string uslovTeksta(const db::Connection& konekcija, const std::string& kolona, const std::string& tekst,
                        bool pocinjeSa) {
    if (tekst.empty()) return {};
    const std::string uzorak = pocinjeSa ? konekcija.likePrefix(tekst)
                                         : konekcija.quote("%" + db::Connection::likeLiteral(tekst) + "%");
    return " and " + kolona + " like " + uzorak;
}

} // namespace

// Each name comes from the data module, in the field order of IzvoriDijaloga.
IzvoriDijaloga izvoriDijaloga(const TDataModule1& firma) {
    return IzvoriDijaloga{firma.izvorTabele("vrstadok"), firma.izvorTabele("placanje"),
                          firma.izvorTabele("partner")};
}

Datum prviDanMjeseca(int godina, int mjesec) {
    return Datum{godina, mjesec, 1};
}
// Computed as day 1 of the next month minus one day, so month lengths and leap years are left to
// Datum's arithmetic.
Datum zadnjiDanMjeseca(int godina, int mjesec) {
    return prviDanMjeseca(godina, mjesec).plusMjesec().plusDana(-1);
}
// Compares year, then month, then day; equal dates are not "earlier".
bool ranije(const Datum& a, const Datum& b) {
    return std::tie(a.godina, a.mjesec, a.dan) < std::tie(b.godina, b.mjesec, b.dan);
}

DijalogPerioda::DijalogPerioda(db::Connection& konekcija, IzvoriDijaloga izvori, int poslovnaGodina,
                               Datum danas, bool tekstualnoStampanje, OtvaracPretrage otvarac)
    : ispis(tekstualnoStampanje), konekcija_(konekcija), izvori_(std::move(izvori)),
      otvarac_(std::move(otvarac)) {
    // The months start at today's month, but the dates are not built from them here; they agree
    // only after a setter calls setujDatume.
    odMjeseca_ = doMjeseca_ = uMjesec(danas.mjesec);
    godina_ = uGodinu(poslovnaGodina);
    od_ = prviDanMjeseca(godina_, 1);
    // Today, unless the business year is another one: then its nearer end.
    do_ = ranije(danas, od_) ? od_ : danas;
    // Example: today 15.3 of the year after a business year Y. do_ starts as today, which is past
    // 31.12.Y, so do_ becomes 31.12.Y.
    const Datum krajGodine = zadnjiDanMjeseca(godina_, 12);
    if (ranije(krajGodine, do_)) do_ = krajGodine;
    // The lists are read once here, so the connection must already be usable when the dialog is
    // built.
    vrsteDokumenta_ = citajListu(izvori_.vrsteDokumenta, "opis");
    placanja_ = citajListu(izvori_.placanja, "opis");
    partneri_ = citajListu(izvori_.partneri, "naziv");
}

// Reads the whole table sorted by the shown column and narrows each id to int.
std::vector<StavkaListe> DijalogPerioda::citajListu(const std::string& tabela, const std::string& kolona) {
    db::DataSet skup = db::DataSet::table(konekcija_, tabela);
    skup.setOrder(kolona);
    skup.open();
    std::vector<StavkaListe> lista;
    for (skup.first(); !skup.eof(); skup.next())
        lista.push_back({static_cast<int>(skup.field("id").asInt()), skup.field(kolona).asString()});
    return lista;
}

void DijalogPerioda::postaviDatumOd(const Datum& d) {
    od_ = d;
    // Example: "to" is 31.3 and "from" is typed as 15.4, so "to" also becomes 15.4.
    if (ranije(do_, od_)) do_ = od_;
}

void DijalogPerioda::postaviDatumDo(const Datum& d) {
    do_ = d;
    if (ranije(do_, od_)) od_ = do_;
}

void DijalogPerioda::postaviOdMjeseca(int mjesec) {
    odMjeseca_ = uMjesec(mjesec);
    // Example: months 2..5 and "from" set to 8 give 8..8. Any typed dates are then replaced by
    // setujDatume.
    if (doMjeseca_ < odMjeseca_) doMjeseca_ = odMjeseca_;
    setujDatume();
}

void DijalogPerioda::postaviDoMjeseca(int mjesec) {
    doMjeseca_ = uMjesec(mjesec);
    if (doMjeseca_ < odMjeseca_) odMjeseca_ = doMjeseca_;
    setujDatume();
}

void DijalogPerioda::postaviGodinu(int godina) {
    godina_ = uGodinu(godina);
    // In whole-year mode both dates span the new year; otherwise they are rebuilt from the months,
    // so typed dates are lost.
    if (doMjeseca_ < odMjeseca_) doMjeseca_ = odMjeseca_;
    if (citavaGodina_)
        postaviCitavuGodinu(true);
    else
        setujDatume();
}

void DijalogPerioda::postaviCitavuGodinu(bool citava) {
    citavaGodina_ = citava;
    // Hiding the months is the only visibility change. Leaving whole-year mode rebuilds the dates
    // from the months.
    vidljivost_.mjeseci = !citava;
    if (citava) {
        od_ = prviDanMjeseca(godina_, 1);
        do_ = zadnjiDanMjeseca(godina_, 12);
    } else {
        setujDatume();
    }
}

void DijalogPerioda::setujDatume() {
    od_ = prviDanMjeseca(godina_, odMjeseca_);
    do_ = zadnjiDanMjeseca(godina_, doMjeseca_);
}

void DijalogPerioda::samoOdMjesecaDoMjeseca(int radniMjesec) {
    // Turns off every group but the period, and leaves pdvPrijava and ispis as they were.
    grupe.period = true;
    grupe.vrstaDokumenta = grupe.placanje = grupe.partner = grupe.slobodnaVrijednost = false;
    grupe.izborPozivaoca = grupe.adresa = false;
    vidljivost_ = VidljivostPerioda{false, true, false, false};
    citavaGodina_ = false;
    odMjeseca_ = doMjeseca_ = uMjesec(radniMjesec);
    setujDatume();
}

void DijalogPerioda::izaberiVrstuDokumenta(std::optional<int> id) {
    // An id missing from the loaded list clears the choice rather than keeping the old one.
    vrstaDokumenta_ = uListi(vrsteDokumenta_, id) ? id : std::nullopt;
}

void DijalogPerioda::izaberiPlacanje(std::optional<int> id) {
    placanje_ = uListi(placanja_, id) ? id : std::nullopt;
}

void DijalogPerioda::izaberiPartnera(std::optional<int> id) {
    partner_ = uListi(partneri_, id) ? id : std::nullopt;
}

// Returns false, leaving partner_ unchanged, when there is no opener, when the search is
// cancelled, or when the found id is not among the loaded partners.
bool DijalogPerioda::traziPartnera(const std::string& tekst) {
    if (!otvarac_) return false;
    TFPretraga pretraga(konekcija_, setPartner(izvori_.partneri, tekst));
    pretraga.otvori();
    if (!otvarac_(pretraga)) return false;
    const std::optional<int> id = cijeliBroj(pretraga.id());
    if (!uListi(partneri_, id)) return false;
    partner_ = id;
    return true;
}

bool DijalogPerioda::znakOtvaraPretragu(char32_t znak) {
    // Rejects the first block of control codes and DEL.
    if (znak < 32 || znak == 127) return false;
    if (znak >= 0x80 && znak < 0xA0) return false; // the second block of control codes
    // Rejects the surrogate range, which is never a character by itself; everything above it is
    // accepted.
    return znak < 0xD800 || znak > 0xDFFF;
}

std::string DijalogPerioda::uslovAdrese(const db::Connection& konekcija, const std::string& kolonaMjesta,
                                        const std::string& kolonaNaselja) const {
    // Needs both the partner group and its address panel to be shown.
    if (!grupe.partner || !grupe.adresa) return {};
    return uslovTeksta(konekcija, kolonaMjesta, mjesto, mjestoPocinjeSa) +
           uslovTeksta(konekcija, kolonaNaselja, naselje, naseljePocinjeSa);
}

void DijalogPerioda::samoJednaVrijednost(std::string naslov, std::string tekst) {
    // Unlike month-range mode, this also hides the VAT-return block; ispis is untouched.
    grupe.period = grupe.vrstaDokumenta = grupe.placanje = grupe.partner = false;
    grupe.adresa = grupe.izborPozivaoca = grupe.pdvPrijava = false;
    grupe.slobodnaVrijednost = true;
    naslovVrijednosti = std::move(naslov);
    vrijednost = std::move(tekst);
}

void DijalogPerioda::postaviIzborPozivaoca(std::string naslov, std::vector<std::string> stavke,
                                           int izabrana) {
    naslovIzbora_ = std::move(naslov);
    stavkeIzbora_ = std::move(stavke);
    // Resetting to -1 first means an out-of-range `izabrana` leaves nothing chosen: three items
    // with izabrana 5 give izbor() == -1.
    izbor_ = -1;
    grupe.izborPozivaoca = true;
    izaberi(izabrana);
}

void DijalogPerioda::izaberi(int indeks) {
    if (indeks >= 0 && indeks < static_cast<int>(stavkeIzbora_.size())) izbor_ = indeks;
}

} // namespace velmora::catalogue
