#pragma once
// The print of the VAT return ("PDV prijava") of a month: the form's header data of the
// company, the return's fields from the month's computation (generisiPodatke) and the
// report parameters the user typed. (PDVprijava1Click)

#include "books/podaci_pdv_prijave.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
class Prompt;
class TDataModule1;
namespace reports {
class TMyRep;
}
} // namespace velmora

namespace velmora::catalogue {
class DijalogPerioda;
} // namespace velmora::catalogue

namespace velmora::books {

// The layout number of the print as shipped in the default report tables.
inline constexpr int izvjestajPDVprijave = 6;

// What the form says of the company and the user's report parameters.
struct ZaglavljePDVprijave {
    std::string naziv;
    std::string jib;     // "JIB_JMB"; thirteen "x" when it is not written
    std::string pdvBroj; // "porBroj"
    std::string ulica, ostatakAdrese;
    std::string kontrolniBroj, regionalniCentar, referencaArhive, brojTelefona;
    bool povrat = false; // "želite povrat PDV-a ?"
};

// A street ("ulica") or place ("ostatakAdrese") that is not written is said once, naming which.
void upozoriNaAdresu(const std::string& ulica, const std::string& ostatakAdrese, Prompt& prompt);

// The header data from the company's settings. A street or place that is not written stays
// empty on the form and is said through `prompt`; nothing is stored in its place.
ZaglavljePDVprijave zaglavljePDVprijave(TDataModule1& firma, const std::string& nazivFirme, Prompt& prompt);

// The month as the user typed it: a whole number 1 to 12, else said and nothing.
std::optional<int> mjesecPDVprijave(const std::string& tekst, Prompt& prompt);

// The keys of the layout: p1 name, p2 year, p3 the month as typed, sVDKIF, p4 "YYMM",
// p5 JIB, p6 "01/MM/YY - DD/MM/YY", p7 the due date "10/MM/YY" of the next month, p8 control
// number, p9 regional centre, p10 "x" for a refund, p11 archive reference, p12 telephone,
// p13 street, p14 place, p15 the PDV number, and every field of the return by its name
// ("k11" ...) with two decimals and a decimal comma, an empty field as "0,00".
std::vector<std::pair<std::string, std::string>> kljuceviPDVprijave(const ZaglavljePDVprijave& zaglavlje,
                                                                    int godina, int mjesec,
                                                                    const std::string& mjesecUkucan,
                                                                    const std::string& sVDKIF,
                                                                    const PodaciPDVprijave& podaci);

// The period dialog as the return asks: the month ("PDV prijava za mjesec", the working month)
// and "Razni parametri za izvještaj" with the values last stored; PDF checked, no text print.
void pripremiDijalogPDVprijave(catalogue::DijalogPerioda& dijalog, TDataModule1& firma, int radniMjesec);
// After OK: the report parameters stored for the next time.
void snimiDijalogPDVprijave(const catalogue::DijalogPerioda& dijalog, TDataModule1& firma);

// Computes the month and loads the layout with every key. False, after saying why, for a
// month that is not 1 to 12 or a computation that failed.
bool pripremiPDVprijavu(reports::TMyRep& rep, TDataModule1& firma, const std::string& nazivFirme,
                        const std::string& sVDKIF, const std::string& mjesec, Prompt& prompt);

} // namespace velmora::books
