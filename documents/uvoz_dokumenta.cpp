/*
 * Turns a JSON description of one document into a stored document. procitajUvozDokumenta checks
 * the text on its own and yields an UvozDokumenta; on any refusal it throws std::invalid_argument
 * with a message naming the offending field. napraviDokument then takes that result and checks
 * every referenced partner, kind, payment, article and service in the company database before the
 * window is touched. It fills the header and the item panel field by field, calling the same exit
 * and confirm handlers a user triggers, so their rules apply. A refused item or a failed store
 * removes the working copy and the document row, and the call answers std::nullopt after a prompt
 * message.
 */
#include "documents/uvoz_dokumenta.h"

#include "core/data_module.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "core/prompt.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace velmora::documents {

namespace {

using Json = nlohmann::json;

// [[noreturn]] lets callers such as cijeli end on a call to greska with no return statement. The
// message quotes the field first, as in Polje "kind" mora biti pozitivan cijeli broj.
[[noreturn]] void greska(const std::string& polje, const std::string& sta) {
    throw std::invalid_argument("Polje \"" + polje + "\" " + sta);
}

// Every key of an object must be one of those known; a misspelt key is not quietly ignored.
void samoPoznata(const Json& objekat, const std::string& gdje, const std::set<std::string>& poznata) {
    // gdje is the path of the object being checked. It is empty at the top level, so an unknown
    // key there is reported bare, while inside items[1] it reads items[1].qty.
    for (const auto& [kljuc, vrijednost] : objekat.items()) {
        (void)vrijednost;
        if (!poznata.count(kljuc))
            throw std::invalid_argument("Nepoznato polje \"" + (gdje.empty() ? kljuc : gdje + "." + kljuc) +
                                        "\".");
    }
}

int cijeli(const Json& v, const std::string& polje) {
    // Only a JSON integer from 1 to 999999999 passes, so 0, negatives, 3.5 and the string "3" are
    // refused. The upper bound keeps the value inside int before the cast.
    if (v.is_number_integer() && v.get<std::int64_t>() > 0 && v.get<std::int64_t>() <= 999999999)
        return static_cast<int>(v.get<std::int64_t>());
    greska(polje, "mora biti pozitivan cijeli broj.");
}

double broj(const Json& v, const std::string& polje) {
    if (!v.is_number()) greska(polje, "mora biti broj.");
    const double d = v.get<double>();
    // Integers pass too and are read as double. NaN, infinities and magnitudes over 1e9 are
    // refused, so 2e9 fails while -5 passes here and is left to the caller's own range check.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) greska(polje, "je izvan dozvoljenog raspona.");
    return d;
}

std::string tekst(const Json& v, const std::string& polje) {
    if (!v.is_string()) greska(polje, "mora biti tekst.");
    return v.get<std::string>();
}

std::string datum(const Json& v, const std::string& polje) {
    const std::string t = tekst(v, polje);
    const Datum d = Datum::izSql(t);
    // The text must be exactly ten characters and come back unchanged from Datum::izSql then uSql.
    // So 2024-2-5 fails on length, and any text izSql reads as another date fails the comparison;
    // years before 1900 are refused too.
    if (t.size() != 10 || d.uSql() != t || d.godina < 1900)
        greska(polje, "mora biti datum oblika GGGG-MM-DD.");
    return t;
}

// Reads one optional array (items or services) whose code key is sifra. A missing array gives an
// empty list, and each error names the element, as in items[2].price.
std::vector<StavkaUvoza> stavke(const Json& dokument, const char* niz, const char* sifra) {
    std::vector<StavkaUvoza> rezultat;
    if (!dokument.contains(niz)) return rezultat;
    const Json& lista = dokument.at(niz);
    if (!lista.is_array()) greska(niz, "mora biti niz stavki.");
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const std::string gdje = std::string(niz) + "[" + std::to_string(i) + "]";
        const Json& s = lista[i];
        if (!s.is_object()) greska(gdje, "mora biti objekat.");
        samoPoznata(s, gdje, {sifra, "quantity", "price", "discount"});
        StavkaUvoza stavka;
        stavka.polje = gdje;
        const std::string poljeSifre = gdje + "." + sifra;
        if (!s.contains(sifra)) greska(poljeSifre, "je obavezno.");
        // A string code must be non-empty and is later looked up as catalogue number or bar code.
        // Any other code must pass cijeli as an id, so a float or boolean code fails.
        if (s.at(sifra).is_string()) {
            stavka.sifra = s.at(sifra).get<std::string>();
            if (std::get<std::string>(stavka.sifra).empty()) greska(poljeSifre, "ne smije biti prazno.");
        } else {
            stavka.sifra = cijeli(s.at(sifra), poljeSifre);
        }
        if (s.contains("quantity")) {
            stavka.kolicina = broj(s.at("quantity"), gdje + ".quantity");
            // Quantity is required only in items; a service without it leaves its quantity field
            // unset. Zero is refused, but a negative quantity passes.
            if (*stavka.kolicina == 0) greska(gdje + ".quantity", "ne smije biti 0.");
        } else if (std::string(niz) == "items") {
            greska(gdje + ".quantity", "je obavezno.");
        }
        if (s.contains("price")) {
            stavka.cijena = broj(s.at("price"), gdje + ".price");
            // A price of 0 is accepted; only negative prices are refused.
            if (*stavka.cijena < 0) greska(gdje + ".price", "ne smije biti negativno.");
        }
        if (s.contains("discount")) {
            stavka.popust = broj(s.at("discount"), gdje + ".discount");
            if (*stavka.popust < 0 || *stavka.popust > 100)
                greska(gdje + ".discount", "mora biti između 0 i 100.");
        }
        rezultat.push_back(std::move(stavka));
    }
    return rezultat;
}

// The id of the one catalogue row with this id, or with this catalogue number (else bar
// code); a message naming the field otherwise.
std::optional<int> nadjiUKatalogu(db::Connection& firme, const std::string& tabela, const char* naziv,
                                  const StavkaUvoza& stavka, const std::string& polje, Prompt& prompt) {
    // An integer code is matched against id only. A string is tried as kat_br first and as barkod
    // only when no kat_br row matches, so a code that is one row's catalogue number and another
    // row's bar code resolves to the kat_br row.
    std::vector<std::string> uslovi;
    std::string opis;
    if (std::holds_alternative<int>(stavka.sifra)) {
        uslovi = {"id=" + std::to_string(std::get<int>(stavka.sifra))};
        opis = std::to_string(std::get<int>(stavka.sifra));
    } else {
        const std::string& sifra = std::get<std::string>(stavka.sifra);
        uslovi = {"kat_br=" + firme.quote(sifra), "barkod=" + firme.quote(sifra)};
        opis = "\"" + sifra + "\"";
    }
    for (const std::string& uslov : uslovi) {
        // limit 2 is enough to tell one match from several without reading all of them.
        const db::ResultSet r = firme.query("select id from " + tabela + " where " + uslov + " limit 2");
        if (r.size() == 1) return static_cast<int>(r.at(0, "id").asInt());
        // Several matches end the search at once, before the bar code is tried, and the caller
        // gets nullopt after the message.
        if (r.size() > 1) {
            prompt.message(std::string(naziv) + " " + opis +
                           " nije jednoznačan: više stavki kataloga ima taj kataloški "
                           "broj (ili bar kod) (polje \"" +
                           polje + "\").");
            return std::nullopt;
        }
    }
    prompt.message(std::string(naziv) + " " + opis + " ne postoji (polje \"" + polje + "\").");
    return std::nullopt;
}

bool postoji(db::Connection& firme, const std::string& tabela, int id) {
    return !firme.query("select id from " + tabela + " where id=" + std::to_string(id)).empty();
}

} // namespace

UvozDokumenta procitajUvozDokumenta(std::string_view json) {
    Json dokument;
    try {
        dokument = Json::parse(json);
    } catch (const Json::parse_error& e) {
        // A syntax error becomes std::invalid_argument like every field refusal, so a caller
        // catches one exception type for the whole file.
        throw std::invalid_argument(std::string("Fajl nije ispravan JSON: ") + e.what());
    }
    if (!dokument.is_object())
        throw std::invalid_argument("Fajl mora sadržavati jedan JSON objekat (dokument).");
    // Keys are checked before any value, so a misspelt key is reported even when required fields
    // are missing as well.
    samoPoznata(dokument, "", {"kind", "partner", "date", "payment", "remark", "items", "services"});
    UvozDokumenta uvoz;
    if (!dokument.contains("partner")) greska("partner", "je obavezno.");
    uvoz.partner = cijeli(dokument.at("partner"), "partner");
    if (dokument.contains("kind")) uvoz.vrsta = cijeli(dokument.at("kind"), "kind");
    if (dokument.contains("payment")) uvoz.placanje = cijeli(dokument.at("payment"), "payment");
    if (dokument.contains("date")) uvoz.datum = datum(dokument.at("date"), "date");
    if (dokument.contains("remark")) {
        uvoz.napomena = tekst(dokument.at("remark"), "remark");
        // size() counts bytes of the UTF-8 text, so letters outside ASCII reach the 500 limit
        // sooner.
        if (uvoz.napomena->size() > 500) greska("remark", "može imati najviše 500 znakova.");
    }
    uvoz.artikli = stavke(dokument, "items", "article");
    uvoz.usluge = stavke(dokument, "services", "service");
    if (uvoz.artikli.empty() && uvoz.usluge.empty())
        throw std::invalid_argument(
            "Dokument mora imati bar jednu stavku u poljima \"items\" ili \"services\".");
    return uvoz;
}

std::optional<UvezeniDokument> napraviDokument(ProzorDokumenta& prozor, StavkeDokumenta& stavke,
                                               TDataModule1& firma, const UvozDokumenta& uvoz,
                                               Prompt& prompt) {
    db::Connection& firme = firma.konekcija();
    // Everything the file names must exist before anything is written.
    const struct {
        std::optional<int> id;
        const char* tabela;
        const char* naziv;
        const char* polje;
    } reference[] = {{uvoz.partner, "partner", "Partner", "partner"},
                     {uvoz.vrsta, "vrstadok", "Vrsta dokumenta", "kind"},
                     {uvoz.placanje, "placanje", "Način plaćanja", "payment"}};
    // References with no id (kind, payment) are skipped. The first missing row stops the import
    // with a message naming the JSON field, before any write.
    for (const auto& r : reference) {
        if (r.id && !postoji(firme, firma.izvorTabele(r.tabela), *r.id)) {
            prompt.message(std::string(r.naziv) + " " + std::to_string(*r.id) + " ne postoji (polje \"" +
                           r.polje + "\").");
            return std::nullopt;
        }
    }
    std::vector<int> artikli, usluge;
    // Catalogue lookups also run before zapocniNoviDokument, so a bad article or service returns
    // with no working copy and no document row to remove.
    for (const StavkaUvoza& s : uvoz.artikli) {
        auto id =
            nadjiUKatalogu(firme, firma.izvorTabele("artikal"), "Artikal", s, s.polje + ".article", prompt);
        if (!id) return std::nullopt;
        artikli.push_back(*id);
    }
    for (const StavkaUvoza& s : uvoz.usluge) {
        auto id =
            nadjiUKatalogu(firme, firma.izvorTabele("usluga"), "Usluga", s, s.polje + ".service", prompt);
        if (!id) return std::nullopt;
        usluge.push_back(*id);
    }

    // The header, field by field in tab order, as the window's user fills it.
    prozor.zapocniNoviDokument();
    db::DataSet& z = prozor.zaglavlje();
    // Each field is set just before its exit handler runs, in tab order, so the handlers see the
    // imported value. An absent kind or date keeps what zapocniNoviDokument put there, but its
    // handler still runs.
    if (uvoz.vrsta) z.setField("vdokid", db::Value::of(std::int64_t{*uvoz.vrsta}));
    prozor.izlazIzVrsteDokumenta();
    if (uvoz.datum) z.setField("datum", *uvoz.datum);
    prozor.izlazIzDatuma();
    z.setField("partnerid", db::Value::of(std::int64_t{uvoz.partner}));
    prozor.izlazIzPartnera();
    prozor.izlazIzRoka();
    if (uvoz.placanje) {
        z.setField("placanjeid", db::Value::of(std::int64_t{*uvoz.placanje}));
        prozor.izlazIzNacinaPlacanja();
    }
    if (uvoz.napomena) z.setField("opis", *uvoz.napomena);
    prozor.potvrdiZaglavlje();
    // The id is read only after potvrdiZaglavlje, and odustani needs it to remove both the working
    // copy and the company row.
    const int id = static_cast<int>(z.field("id").asInt());
    // A refused item or a failed store leaves nothing: the working copy and the id's
    // placeholder go.
    auto odustani = [&]() -> std::optional<UvezeniDokument> {
        prozor.brisiDokument(id);
        firme.execute("delete from dokument where id=" + std::to_string(id));
        return std::nullopt;
    };
    auto odbijena = [&](const StavkaUvoza& s) {
        prompt.message("Stavka \"" + s.polje + "\" nije prihvaćena.");
        return odustani();
    };

    // Each item as the item panel takes it: the article chosen, its price and discount by
    // the rules, then the quantity, and a price or discount typed over them.
    for (std::size_t i = 0; i < artikli.size(); ++i) {
        const StavkaUvoza& s = uvoz.artikli[i];
        stavke.novaStavkaArtikla();
        stavke.izaberiArtikal(artikli[i]);
        stavke.ulazUBrojPaketa();
        db::DataSet& a = stavke.artikli();
        // kolicina is dereferenced unchecked because procitajUvozDokumenta refuses any entry in
        // items that has no quantity. An UvozDokumenta built another way must keep that rule.
        a.setField("kolicina", db::Value::of(*s.kolicina));
        if (s.cijena) a.setField("cijena", db::Value::of(*s.cijena));
        if (s.popust) a.setField("popproc", db::Value::of(*s.popust));
        // izlazIzKolicineIliCijene runs once, after quantity, price and discount are all written,
        // so the line is recalculated from the file's values.
        stavke.izlazIzKolicineIliCijene(StranicaStavki::artikli);
        if (!stavke.potvrdiStavkuArtikla()) {
            // The refused item is cancelled in the panel before the document is dropped, and items
            // already accepted are dropped with it.
            stavke.otkaziStavkuArtikla();
            return odbijena(s);
        }
    }
    for (std::size_t i = 0; i < usluge.size(); ++i) {
        const StavkaUvoza& s = uvoz.usluge[i];
        stavke.novaStavkaUsluge();
        // postaviUslugu takes the service id as text, while izaberiArtikal takes it as int.
        stavke.postaviUslugu(std::to_string(usluge[i]));
        db::DataSet& u = stavke.usluge();
        if (s.kolicina) u.setField("kolicina", db::Value::of(*s.kolicina));
        if (s.cijena) u.setField("cijena", db::Value::of(*s.cijena));
        if (s.popust) u.setField("popproc", db::Value::of(*s.popust));
        stavke.izlazIzKolicineIliCijene(StranicaStavki::usluge);
        if (!stavke.potvrdiStavkuUsluge()) {
            stavke.otkaziStavkuUsluge();
            return odbijena(s);
        }
    }

    // The store left the company tables as they were.
    if (!prozor.skloniDokument()) return odustani();
    // The number is read back from the company database because storing can replace the proposed
    // number with the next free one. A missing row gives an empty number, not an error.
    const db::ResultSet stored =
        firme.query("select extbrojdok from dokument where id=" + std::to_string(id));
    return UvezeniDokument{id, stored.empty() ? std::string() : stored.at(0, "extbrojdok").asString()};
}

} // namespace velmora::documents
