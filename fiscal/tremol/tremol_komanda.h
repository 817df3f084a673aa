#pragma once
// The request of the Tremol service: one XML file whose element `TremolFpServer` carries the
// command in its attributes and one child element per line: items, cash movements, direct
// device commands, payments and additional text lines, in that order whatever order they
// were added in. The file is UTF-8 without a byte-order mark, one element per line, CR LF.
// Every attribute value is escaped; the customer's texts and item descriptions are
// also cleaned and cut as the service expects.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::fiscal::tremol {

struct TremolStavka {
    bool kodirana = false; // "coded": Code, Quantity, Discount, Surcharge; else "alwaysNew"
    std::string kod;
    double kolicina = 0;
    std::string popust, dodatak; // percent, without "%"
    std::string opis;
    double cijena = 0;
    std::string pdvInfo, odjel, jedinicaMjere;
};

struct TremolPlacanje {
    std::string vrsta;
    double iznos = 0;
};

struct TremolDirectIO {
    std::string komanda, podaci, objekat;
};

struct TremolKomanda {
    std::string komanda; // "Receipt", "CashIn", "CashOut", "Report", ...
    std::string operater, povratRacuna, vrsta, dokument, pocetak, kraj;
    std::string kupacId, kupacNaziv, kupacSjediste, kupacAdresa, kupacGrad;
    std::string opis, datoteka;
    std::vector<TremolStavka> stavke;
    std::vector<std::string> gotovina; // cash movement amounts, as written
    std::vector<TremolDirectIO> direktne;
    std::vector<TremolPlacanje> placanja;
    std::vector<std::string> dodatneLinije;

    // "Report", "PrintDuplicate", "LineDisplay", "ReadEJ", "SyncClients", "SyncItems".
    bool bezTijela() const;
    // The request file's bytes.
    std::string bajtovi() const;
};

// The request file's name: the request number without "/" and "\", left-padded with "0" to
// eight characters (its last eight when longer), + ".xml".
std::string imeZahtjeva(std::string_view brojZahtjeva);
// The answer's name: the request's with ".out" for ".xml".
std::string imeOdgovora(std::string_view brojZahtjeva);
// The service's unit code of an article's unit: "g" 02, "kg" 03, "t" 04, "l" 05, "m" 06,
// "m2" 07, "m3" 08, anything else 01.
std::string jedinicaMjere(std::string_view mjera);
// A quantity: 3 decimals below 10, 2 below 100, 1 below 1000, none from 1000 up; a
// negative quantity 3.
std::string tremolKolicina(double kolicina);
// A customer text: "/", "&", "<", ">", '"' and "'" become blanks, cut to `duzina`
// characters, trailing blanks removed.
std::string ocistiTekst(std::string_view tekst, std::size_t duzina);

} // namespace velmora::fiscal::tremol
