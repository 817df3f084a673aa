/*
 * Reads a prepared receipt's extra data from the sales database and turns it into Tremol commands.
 * procitajTremolRacun fills a TremolRacun with the customer, the VAT flag and the article lines;
 * komandaRacuna then picks tax-group lines when a customer was found and article lines otherwise,
 * and adds the payment and text lines. The cash and report builders each return one ready command.
 */
#include "fiscal/tremol/tremol_racun.h"

#include "core/money.h"
#include "core/text_case.h"

#include <charconv>
#include <cmath>

namespace velmora::fiscal::tremol {

namespace {

// A NULL column reads as an empty string here and as 0 in broj below.
std::string tekst(const db::ResultSet& rs, std::size_t red, std::string_view kolona) {
    const db::Value& v = rs.at(red, kolona);
    return v.isNull() ? std::string() : v.asString();
}

double broj(const db::ResultSet& rs, std::size_t red, std::string_view kolona) {
    const db::Value& v = rs.at(red, kolona);
    return v.isNull() ? 0 : v.asDouble();
}

std::string iznos2(double v) {
    double z = zaokruzi(v, 2);
    if (z == 0) z = 0;
    char b[64];
    auto [kraj, ec] = std::to_chars(b, b + sizeof b, z, std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(b, kraj) : std::string();
}

void stavkeGrupa(const TremolRacun& r, TremolKomanda& k) {
    for (const StavkaRacuna& s : r.racun.stavke()) {
        TremolStavka t;
        // Outside the VAT system every line goes with VAT info "1"; article lines follow the same
        // rule.
        t.pdvInfo = r.uPDVsistemu ? std::to_string(s.grupa) : "1";
        t.jedinicaMjere = "01";
        t.odjel = "1";
        t.opis = "Uk.tarif.grupa " + std::to_string(s.grupa);
        t.cijena = s.iznos; // negative on a refund
        t.kolicina = 1;
        k.stavke.push_back(t);
    }
}

void stavkeArtikala(const TremolRacun& r, TremolKomanda& k) {
    for (const ArtikalRacuna& a : r.artikli) {
        // A line whose amount rounds to 0.00 is left off the receipt.
        if (zaokruzi(a.iznos, 2) == 0) continue;
        TremolStavka t;
        t.pdvInfo = r.uPDVsistemu ? std::to_string(poreznaGrupa(a.stopaPDV)) : "1";
        t.jedinicaMjere = jedinicaMjere(a.mjera);
        t.odjel = "1";
        // stavka later cleans the description and cuts it to 20 characters, so the article id is
        // put first.
        t.opis = std::to_string(a.artikalId) + "-" + a.naziv;
        double iznos = std::fabs(a.iznos);
        double kolicina = std::fabs(a.kolicina);
        // The price the customer pays; when it times the quantity is not the line's amount
        // to the cent, the line goes as one piece of its amount.
        double cijena = kolicina != 0 ? zaokruzi(iznos / kolicina, 2) : 0;
        // Amount 10.00 and quantity 3 give price 3.33, and 3.33 × 3 = 9.99 differs from 10.00, so
        // the line becomes 1 × 10.00; amount 9.99 with quantity 3 keeps 3 × 3.33.
        if (kolicina == 0 || zaokruzi(cijena * kolicina, 2) != zaokruzi(iznos, 2)) {
            cijena = zaokruzi(iznos, 2);
            kolicina = 1;
        }
        t.cijena = cijena;
        // Unlike the tax-group lines, a refund's article line keeps a positive price and carries
        // the sign in its quantity.
        t.kolicina = r.racun.povrat ? -kolicina : kolicina;
        k.stavke.push_back(t);
    }
}

} // namespace

TremolRacun procitajTremolRacun(db::Connection& prodaja, const FiskalniRacun& racun) {
    TremolRacun r;
    r.racun = racun;
    const std::string id = std::to_string(racun.dokumentId);
    db::ResultSet p = prodaja.query("select p.identbroj, p.naziv, p.ulica, p.mjesto from dokument d join " +
                                    racun.tabelaPartnera + " p on p.id = d.partnerid where d.id = " + id);
    // Only the first row is used; no row leaves kupacPronadjen false and the receipt itemised.
    if (!p.empty()) {
        r.kupacPronadjen = true;
        r.kupacId = tekst(p, 0, "identbroj");
        r.kupacNaziv = tekst(p, 0, "naziv");
        r.kupacAdresa = tekst(p, 0, "ulica");
        r.kupacMjesto = tekst(p, 0, "mjesto");
    }
    db::ResultSet v = prodaja.query("select value from parametar where id = 'firma_uPDVsistemu'");
    // A missing parameter counts as in the VAT system; any value other than "da", in any letter
    // case, means not.
    r.uPDVsistemu = v.empty() || lowerCase(tekst(v, 0, "value")) == "da";
    db::ResultSet s =
        prodaja.query("select a.artikalid, ar.naziv, ar.mjera, a.kolicina, s.porez as stopa, a.iznos from "
                      "artdok a left join " +
                      racun.tabelaArtikala +
                      " ar on ar.id = a.artikalid left join asortiman s on s.id = "
                      "ar.asortimanid where a.dokumentid = " +
                      id + " order by a.id");
    // Rows come in artdok id order, so the receipt lists the lines as the document stores them.
    for (std::size_t i = 0; i < s.size(); ++i)
        r.artikli.push_back({static_cast<int>(s.at(i, "artikalid").asInt()), tekst(s, i, "naziv"),
                             tekst(s, i, "mjera"), broj(s, i, "kolicina"), broj(s, i, "stopa"),
                             broj(s, i, "iznos")});
    return r;
}

std::string operaterTremol(const std::string& id, const std::string& lozinka) {
    if (id.empty()) return {};
    // Id "7" with password "12" gives "J7;12  "; a password longer than four is cut to its first
    // four characters.
    std::string l = lozinka.substr(0, 4);
    return "J" + id + ";" + l + std::string(4 - l.size(), ' ');
}

TremolKomanda komandaRacuna(const TremolRacun& r, const std::string& operater) {
    TremolKomanda k;
    k.komanda = "Receipt";
    k.operater = operater;
    if (r.kupacPronadjen) {
        k.kupacId = r.kupacId;
        k.kupacNaziv = r.kupacNaziv;
        k.kupacAdresa = r.kupacAdresa;
        // The partner's place fills both the headquarters and the city.
        k.kupacSjediste = r.kupacMjesto;
        k.kupacGrad = r.kupacMjesto;
        stavkeGrupa(r, k);
    } else {
        stavkeArtikala(r, k);
    }
    const FiskalniRacun& f = r.racun;
    // A refund carries no payment line; a sale gets one only when placKasaId is set and the
    // payment is positive.
    if (f.povrat) {
        k.dodatneLinije.push_back("Fisk.br.rekl.rn: " + std::to_string(f.fracbr));
    } else if (f.placKasaId && f.placanje() > 0) {
        k.placanja.push_back({*f.placKasaId, f.placanje()});
    }
    k.dodatneLinije.push_back("Broj racuna: " + std::to_string(f.dokumentId));
    if (f.povrat) k.dodatneLinije.push_back("Broj povrata:" + f.extbrojdok);
    return k;
}

TremolKomanda komandaGotovine(double iznos) {
    TremolKomanda k;
    k.komanda = iznos >= 0 ? "CashIn" : "CashOut";
    k.gotovina.push_back(iznos2(std::fabs(iznos)));
    return k;
}

TremolKomanda komandaDnevnogIzvjestaja() {
    TremolKomanda k;
    k.komanda = "Report";
    k.vrsta = "DailyZ";
    return k;
}

TremolKomanda komandaPresjekaStanja() {
    TremolKomanda k;
    k.komanda = "Report";
    k.vrsta = "DailyX";
    return k;
}

TremolKomanda komandaPeriodicnogIzvjestaja(const Datum& od, const Datum& do_) {
    TremolKomanda k;
    k.komanda = "Report";
    k.vrsta = "Date";
    k.pocetak = od.uSql();
    k.kraj = do_.uSql();
    return k;
}

} // namespace velmora::fiscal::tremol
