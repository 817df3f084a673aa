#pragma once
// The price, discount and amount rules of a document item, as plain functions of the
// catalogue values: the price rules 0, 1 and 3, the discount rule, the line computation,
// the margin against the last purchase price, and the construction firms' computation of
// a service line backwards from its amount.

#include <functional>
#include <optional>
#include <string>

namespace velmora::documents {

// A price taken over for an item and the message that says where it came from.
struct PreuzetaCijena {
    double cijena = 0;
    std::string poruka;
};

// Rule 0: the catalogue's wholesale price, else its retail price less VAT; rounded to
// `decimale`.
PreuzetaCijena cijenaIzKataloga(double cijenaBP, double cijenaSaPDV, double stopaPDV, int decimale);
// Rule 1: the partner's special wholesale price.
PreuzetaCijena specijalnaCijena(double cijenaBP, int decimale);
// Rule 3: the stock application's current wholesale price, else its current retail price
// less VAT, else rule 0. `tekuca(true)` gives the wholesale, `tekuca(false)` the retail
// price (0: none); the retail price is asked for only when there is no wholesale one.
PreuzetaCijena cijenaIzKalkulacija(const std::function<double(bool veleprodajna)>& tekuca, double cijenaBP,
                                   double cijenaSaPDV, double stopaPDV, int decimale);

// The catalogue price of a chosen service. With a wholesale price, a construction firm gets
// it rounded to `decimale` as the works performed (`izvedeno`), any other firm unrounded as
// the price; without one, the retail price less VAT rounded to `decimale` is the price.
struct CijenaUsluge {
    double vrijednost = 0;
    bool uIzvedeno = false; // the value goes to `izvedeno`, not to `cijena`
    std::string poruka;
};
CijenaUsluge cijenaUslugeIzKataloga(double cijenaBP, double cijenaSaPDV, double stopaPDV, int decimale,
                                    bool gradjevinskaFirma);

// The discount percentage the discount rule gives: the assortment's when it is above 0,
// else the partner's when the assortment allows it ("da"); nothing leaves it unchanged.
std::optional<double> popustPoPravilu(double asortPopust, const std::string& mozePopPar,
                                      double partnerPopust);

// One line without rounding; the stored values are rounded when the row is written.
struct IznosiStavke {
    long double popust = 0, porez = 0, iznos = 0;
};
IznosiStavke izracunajStavku(long double kolicina, long double cijena, long double popproc,
                             long double stopaPDV);

// "% marže" of the price after discount against the purchase price: "beskonačno" without
// a purchase price, else the percentage with two decimals and a decimal comma.
std::string tekstMarze(double ncijena, double cijena, double popproc);

// A service line of a construction firm from the works performed and the amount already
// charged: the amount is their difference, and VAT, discount and price follow from it.
struct StavkaIzIznosa {
    long double iznos = 0, porez = 0, popust = 0, cijena = 0;
};
StavkaIzIznosa izracunajIzIznosa(long double izvedeno, long double naplaceno, long double stopaPDV,
                                 long double popproc, long double kolicina);

} // namespace velmora::documents
