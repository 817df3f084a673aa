#pragma once
// The command file of the text-file device ("fiskal-1"): one line per command, each a
// command letter, the fixed prefix ",1,______,_,__;" and fields separated by ";", ending
// in CR LF, written in the Windows-1250 code page. Numbers carry a point and a fixed number
// of decimals (amounts and prices 2, quantities 3). Every text field is cleaned of ";", CR
// and LF, so no value can end a field or a line early, and cut to its length.

#include "core/datum.h"

#include <string>
#include <string_view>

namespace velmora::fiscal::textfile {

class TekstualnaKomanda {
  public:
    // Receipt comment.
    void dodajQ(int broj, std::string_view tekst);
    // Customer; `brojRacunaZaPovrat` is the refunded receipt's number, empty on a sale.
    void dodajK(std::string_view brojRacunaZaPovrat, std::string_view porezniBroj, std::string_view naziv,
                std::string_view adresa, std::string_view mjesto);
    // Sale line (quantity 1 or more; a refund has a negative price).
    void dodajS(std::string_view naziv, int poreznaGrupa, double popust, int plu, double kolicina,
                double cijena);
    // Payment in cash and close.
    void dodajT();
    // Payment of another kind (3: bank transfer) and close.
    void dodajT(int vrstaPlacanja, double iznos);
    void dodajZ();
    void dodajX();
    // Periodic report for whole days, dates as DDMMYY whatever the machine's locale.
    void dodajR(const Datum& od, const Datum& do_);

    // The lines as UTF-8, for the fiscal journal.
    const std::string& tekst() const { return tekst_; }
    // The file's bytes.
    std::string bajtovi() const;

  private:
    void red(char slovo, const std::string& polja);
    std::string tekst_;
};

// A text field: ";", CR and LF become blanks, then it is cut to `duzina` characters.
std::string poljeTeksta(std::string_view tekst, std::size_t duzina);
// A number with a point and `decimale` decimals, rounded through the money rules.
std::string broj(double vrijednost, int decimale);

} // namespace velmora::fiscal::textfile
