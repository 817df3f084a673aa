/*
 * Computes item prices, discounts and line amounts from plain catalogue numbers. Every price taken
 * over is rounded through `zaokruzi`, except a wholesale service price for a firm that is not a
 * construction firm. Every retail-to-wholesale step goes through `bezPDV`. Rule 3 ends in rule 0,
 * so with no stock-application price the two give the same result.
 */
#include "documents/cijene.h"

#include "core/bosnian_number.h"
#include "core/money.h"

namespace velmora::documents {

namespace {

// Takes VAT out of a gross price in long double: 117 at 17 % gives 117·100/117 = 100.
double bezPDV(double cijenaSaPDV, double stopaPDV) {
    return static_cast<double>(static_cast<long double>(cijenaSaPDV) * 100 /
                               (100 + static_cast<long double>(stopaPDV)));
}

} // namespace

PreuzetaCijena cijenaIzKataloga(double cijenaBP, double cijenaSaPDV, double stopaPDV, int decimale) {
    // Any wholesale price other than exactly 0 wins, even a negative one. Only 0 falls through to
    // the retail price.
    if (cijenaBP != 0) return {zaokruzi(cijenaBP, decimale), "Preuzeo tekuću VP cijenu"};
    return {zaokruzi(bezPDV(cijenaSaPDV, stopaPDV), decimale), "Preuzeo tekuću MP cijenu umanjenu za PDV"};
}

PreuzetaCijena specijalnaCijena(double cijenaBP, int decimale) {
    return {zaokruzi(cijenaBP, decimale), "Preuzeo specijalnu VP cijenu za odabranog kupca"};
}

PreuzetaCijena cijenaIzKalkulacija(const std::function<double(bool veleprodajna)>& tekuca, double cijenaBP,
                                   double cijenaSaPDV, double stopaPDV, int decimale) {
    // The retail price is asked for only after the wholesale one came back 0, and both at 0 lead
    // to the catalogue rule.
    if (double vp = tekuca(true); vp != 0)
        return {zaokruzi(vp, decimale), "Tekuću VP cijenu našao po osnovu ulazne kalkulacije/nivelacije"};
    if (double mp = tekuca(false); mp != 0)
        return {zaokruzi(bezPDV(mp, stopaPDV), decimale),
                "Tekuću MP cijenu (umanjenu za PDV) našao po osnovu ulazne kalkulacije/nivelacije"};
    return cijenaIzKataloga(cijenaBP, cijenaSaPDV, stopaPDV, decimale);
}

CijenaUsluge cijenaUslugeIzKataloga(double cijenaBP, double cijenaSaPDV, double stopaPDV, int decimale,
                                    bool gradjevinskaFirma) {
    if (cijenaBP != 0) {
        if (gradjevinskaFirma) return {zaokruzi(cijenaBP, decimale), true, "Preuzeo tekuću cijenu(bez PDV)"};
        return {cijenaBP, false, "Preuzeo tekuću cijenu(bez PDV)"};
    }
    return {zaokruzi(bezPDV(cijenaSaPDV, stopaPDV), decimale), false,
            "Preuzeo tekuću cijenu umanjenu za PDV"};
}

std::optional<double> popustPoPravilu(double asortPopust, const std::string& mozePopPar,
                                      double partnerPopust) {
    // An assortment discount of 0 or less does not count. Then only the exact text "da" lets the
    // partner's discount in.
    if (asortPopust > 0) return asortPopust;
    if (mozePopPar == "da") return partnerPopust;
    return std::nullopt;
}

IznosiStavke izracunajStavku(long double kolicina, long double cijena, long double popproc,
                             long double stopaPDV) {
    IznosiStavke s;
    // Quantity 2, price 50, 10 % discount, VAT 17 %: popust 10, porez (100−10)·17/100 = 15.3,
    // iznos 100−10+15.3 = 105.3.
    s.popust = cijena * kolicina * popproc / 100;
    s.porez = (cijena * kolicina - s.popust) * stopaPDV / 100;
    s.iznos = cijena * kolicina - s.popust + s.porez;
    return s;
}

std::string tekstMarze(double ncijena, double cijena, double popproc) {
    // Purchase price 80, price 100, discount 10 %: (0.9·100−80)·100/80 = 12.5, written with two
    // decimals.
    if (ncijena == 0) return "beskonačno";
    long double nc = ncijena;
    long double marza = ((1 - static_cast<long double>(popproc) / 100) * cijena - nc) * 100 / nc;
    return napisiBroj(static_cast<double>(marza), 2);
}

StavkaIzIznosa izracunajIzIznosa(long double izvedeno, long double naplaceno, long double stopaPDV,
                                 long double popproc, long double kolicina) {
    long double s = stopaPDV / 100, r = popproc / 100;
    StavkaIzIznosa st;
    // Works 1170, charged 0, VAT 17 %, no discount, quantity 1: iznos 1170, porez 0.17·1170/1.17 =
    // 170, popust 0, and cijena 1170/1.17 = 1000. That is the unit price before VAT and discount.
    st.iznos = izvedeno - naplaceno;
    st.porez = s * st.iznos / (1 + s);
    st.popust = r * (st.iznos / (1 + s)) / (1 - r);
    st.cijena = st.iznos / (1 + s) / (1 - r) / kolicina;
    return st;
}

} // namespace velmora::documents
