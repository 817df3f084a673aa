/*
 * Builds the request files for the Tring service as `TringZahtjev` values. Each public function
 * fills a `Pisac` element by element, in the order the document needs. It returns the file name,
 * the request number, the Windows-1250 bytes and the UTF-8 line. The three reports share
 * `izvjestaj`, and only the periodic one adds date parameters. Amounts pass through `tringBroj`,
 * so prices and payments carry two decimals and a point.
 */
#include "fiscal/tring/tring_zahtjev.h"

#include "core/money.h"
#include "reports/pdf/cp1250.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace velmora::fiscal::tring {

namespace {

constexpr std::string_view kDeklaracija = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::string_view kImenskiProstori =
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

// Only `&`, `<` and `>` are replaced, and quotes are written as they are. The only caller is
// `element`, which puts text inside an element and never in an attribute.
std::string escapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A one-line XML document built element by element, in the order they are added.
class Pisac {
  public:
    void otvori(std::string_view ime) { xml_ += "<" + std::string(ime) + ">"; }
    void otvoriKorijen(std::string_view ime) {
        xml_ += "<" + std::string(ime) + std::string(kImenskiProstori) + ">";
    }
    void zatvori(std::string_view ime) { xml_ += "</" + std::string(ime) + ">"; }
    void prazan(std::string_view ime) { xml_ += "<" + std::string(ime) + "/>"; }
    // An empty value becomes a self-closing element such as `<Adresa/>`, so a receipt without
    // partner data still carries every element of `Kupac`.
    void element(std::string_view ime, std::string_view vrijednost) {
        if (vrijednost.empty()) {
            prazan(ime);
            return;
        }
        otvori(ime);
        xml_ += escapeXml(vrijednost);
        zatvori(ime);
    }
    const std::string& tekst() const { return xml_; }
    // Only the file form is converted; `tekst` stays UTF-8. The declaration and line ends are
    // ASCII, which Windows-1250 writes with the same bytes.
    std::string datoteka() const {
        return std::string(kDeklaracija) + "\r\n" + pdf::Utf8ToCp1250(xml_).bytes + "\r\n";
    }

  private:
    std::string xml_;
};

TringZahtjev izvjestaj(std::string datoteka, int broj, const char* vrsta, const Datum* od, const Datum* do_) {
    Pisac p;
    std::string brojZahtjeva = std::to_string(broj);
    p.otvoriKorijen("Zahtjev");
    p.element("BrojZahtjeva", brojZahtjeva);
    p.element("VrstaZahtjeva", vrsta);
    // The parameters are written only when both dates are given, which only the periodic report
    // does. The times make the range cover both whole days.
    if (od && do_) {
        p.otvori("Parametri");
        p.otvori("Parametar");
        p.element("Naziv", "odDatuma");
        p.element("Vrijednost", od->dugo() + " 00:00:00");
        p.zatvori("Parametar");
        p.otvori("Parametar");
        p.element("Naziv", "doDatuma");
        p.element("Vrijednost", do_->dugo() + " 23:59:59");
        p.zatvori("Parametar");
        p.zatvori("Parametri");
    }
    p.zatvori("Zahtjev");
    return {std::move(datoteka), brojZahtjeva, p.datoteka(), p.tekst()};
}

} // namespace

std::string tringBroj(double iznos, int decimale) {
    double zaokruzen = zaokruzi(iznos, decimale);
    // An amount that rounds to negative zero compares equal to 0. Assigning 0 replaces it with
    // positive zero, so `to_chars` writes "0.00" and not "-0.00".
    if (zaokruzen == 0) zaokruzen = 0; // no "-0.00"
    char buf[64];
    auto [kraj, ec] = std::to_chars(buf, buf + sizeof buf, zaokruzen, std::chars_format::fixed, decimale);
    // If `to_chars` reports an error, the result is "0" without decimals.
    return ec == std::errc() ? std::string(buf, kraj) : std::string("0");
}

TringZahtjev zahtjevRacuna(const FiskalniRacun& r) {
    Pisac p;
    const std::string id = std::to_string(r.dokumentId);
    p.otvoriKorijen("RacunZahtjev");
    p.element("BrojZahtjeva", id);
    // "2" marks a refund and "0" a sale. The same flag also picks the file name and `BrojRacuna`.
    p.element("VrstaZahtjeva", r.povrat ? "2" : "0");
    p.otvori("NoviObjekat");
    p.otvori("Kupac");
    p.element("IDbroj", r.idBrojKupca());
    p.element("Naziv", r.partnerNaziv);
    p.element("Adresa", r.partnerAdresa);
    p.element("PostanskiBroj", r.partnerPTTbroj);
    p.element("Grad", r.partnerMjesto);
    p.zatvori("Kupac");
    p.otvori("StavkeRacuna");
    for (const StavkaRacuna& s : r.stavke()) {
        // The code comes from the document id and the item's group. Document 250 in group 2 gives
        // (250 % 99 + 102) * 2 + 15000 = 154 * 2 + 15000 = 15308.
        const std::string sifra = std::to_string((r.dokumentId % 99 + 102) * s.grupa + 15000);
        p.otvori("RacunStavka");
        p.otvori("artikal");
        p.element("Sifra", sifra);
        // Only groups 2 and 4 get a name and a rate letter, E or K, for example "Stavke po
        // fakturi(15308VE)". Other groups send the code without them.
        if (s.grupa == 2 || s.grupa == 4) {
            p.element("Naziv", "Stavke po fakturi(" + sifra + (s.grupa == 2 ? "VE)" : "VK)"));
            p.element("Stopa", s.grupa == 2 ? "E" : "K");
        }
        p.element("JM", "uk");
        p.element("Cijena", tringBroj(s.iznos, 2));
        p.zatvori("artikal");
        // Every item goes as a quantity of one at its whole amount, with no discount.
        p.element("Kolicina", "1.000");
        p.element("Rabat", "0");
        p.zatvori("RacunStavka");
    }
    p.zatvori("StavkeRacuna");
    // A refund carries no payment element at all. A sale without `placKasaId` gets an empty
    // `<VrstePlacanja/>`.
    if (!r.povrat) {
        if (r.placKasaId) {
            p.otvori("VrstePlacanja");
            p.otvori("VrstaPlacanja");
            p.element("Oznaka", *r.placKasaId);
            p.element("Iznos", tringBroj(r.placanje(), 2));
            p.zatvori("VrstaPlacanja");
            p.zatvori("VrstePlacanja");
        } else {
            p.prazan("VrstePlacanja");
        }
    }
    p.element("Napomena", "Broj fakture:" + r.extbrojdok);
    // A refund sends `fracbr`, while a sale sends its own document id.
    p.element("BrojRacuna", r.povrat ? std::to_string(r.fracbr) : id);
    p.zatvori("NoviObjekat");
    p.zatvori("RacunZahtjev");
    return {r.povrat ? "StampatiReklamiraniRacun.xml" : "stampatifiskalniracun.xml", id, p.datoteka(),
            p.tekst()};
}

TringZahtjev zahtjevUnosaNovca(double iznos) {
    Pisac p;
    p.otvoriKorijen("RacunZahtjev");
    p.element("BrojZahtjeva", "0");
    p.element("VrstaZahtjeva", "7");
    p.otvori("NoviObjekat");
    p.element("Oznaka", "Gotovina");
    p.element("Iznos", tringBroj(std::fabs(iznos), 2));
    p.zatvori("NoviObjekat");
    p.zatvori("RacunZahtjev");
    return {"unosnovca.xml", "0", p.datoteka(), p.tekst()};
}

TringZahtjev zahtjevPrijaveOperatora(const std::string& operatorId, const std::string& lozinka) {
    Pisac p;
    p.otvoriKorijen("Operator");
    p.element("BrojOperatora", operatorId);
    p.element("Lozinka", lozinka);
    p.zatvori("Operator");
    return {"inicijalizacija.xml", "", p.datoteka(), p.tekst()};
}

TringZahtjev zahtjevDnevnogIzvjestaja(int brojStavki) {
    // The request number is the item count times 10 here, 15 in `zahtjevPresjekaStanja` and 20 in
    // `zahtjevPeriodicnogIzvjestaja`. For 7 items that gives 70, 105 and 140.
    return izvjestaj("StampatiDnevniIzvjestaj.xml", brojStavki * 10, "4", nullptr, nullptr);
}

TringZahtjev zahtjevPresjekaStanja(int brojStavki) {
    return izvjestaj("StampatiPresjekStanja.xml", brojStavki * 15, "3", nullptr, nullptr);
}

TringZahtjev zahtjevPeriodicnogIzvjestaja(int brojStavki, const Datum& od, const Datum& do_) {
    return izvjestaj("StampatiPeriodicniIzvjestaj.xml", brojStavki * 20, "5", &od, &do_);
}

} // namespace velmora::fiscal::tring
