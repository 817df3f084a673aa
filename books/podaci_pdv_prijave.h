#pragma once
// The VAT return and its supplement for one month, computed from the month's KIF documents,
// domestic KUF rows and import KUF rows in one statement (generisiPodatke).
//
// Every sum is taken by the server on the exact decimal amounts (each amount to the cent)
// and rounded once, halves to even, to the "zaok_dPdv" decimals through the one rounding
// door; so the server and a computation in cents give the same return. A field whose rows
// are absent altogether (no KIF document, no KUF row or no import row in the month) is
// empty, not 0; k61 and k71 count an empty field as 0 and are never empty.

#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace db {
class Connection;
}
class TDataModule1;
} // namespace velmora

namespace velmora::books {

using PoljePrijave = std::optional<double>;

struct PodaciPDVprijave {
    // The return: supplies, purchases, output VAT by area, input VAT, output VAT, totals.
    PoljePrijave k11, k12, k13;
    PoljePrijave k21, k22, k23;
    PoljePrijave k32, k33, k34;
    PoljePrijave k41, k42, k43;
    PoljePrijave k51, k61, k71;
    // The supplement, supplies (row number after the underscore).
    PoljePrijave k11_1, k11_2, k11_3, k11_4, k11_5, k11_6, k11_8, k11_9;
    PoljePrijave k51_6, k51_7, k51_8, k51_9;
    PoljePrijave k13_10;
    // The supplement, purchases.
    PoljePrijave k21_1, k21_2, k21_3, k21_5, k21_6, k21_8;
    PoljePrijave k22_4;
    PoljePrijave k41_2, k41_3, k41_5, k41_6, k41_7, k41_8, k41_9;
    PoljePrijave k42_4;

    struct Polje {
        const char* ime;
        PoljePrijave PodaciPDVprijave::*clan;
    };
    // Every field by its name, in the order above.
    static const std::vector<Polje>& polja();
    PoljePrijave polje(const std::string& ime) const; // throws std::out_of_range for an unknown name
};

struct PeriodPDVprijave {
    int godina = 0;
    int mjesec = 0;                         // 1..12
    std::string sVDKIF;                     // the KIF kinds, "(1,5)"
    std::string tabelaPartnera = "partner"; // where the partners are read from
    int decimale = 0;                       // "zaok_dPdv"
};

// "zaok_dPdv" (default "0") as a number of decimals 0 to 2; anything else is refused with a
// DbError that says so in Bosnian.
int decimalePDVprijave(const std::string& vrijednost);

// The period with the settings of the open company: KIF kinds, partner table, rounding.
PeriodPDVprijave periodPDVprijave(TDataModule1& firma, const std::string& sVDKIF, int mjesec);

// The KIF kinds as the right-hand side of "in": only a parenthesised list of numbers is
// taken (else a DbError); an empty list selects no document.
std::string provjereneVrsteKIFa(const std::string& sVDKIF);

// generisiPodatke: the computation. A month outside 1..12, a KIF kind text that is not a list
// of numbers, or a failing statement throws db::DbError with the reason; it never answers
// an empty or partial return in place of the error.
PodaciPDVprijave generisiPodatke(db::Connection& konekcija, const PeriodPDVprijave& period);

// The amount expressions of the computation, shared by the e-Isporuke and e-Nabavke files so
// that their totals are the return's: each yields the exact decimal amount of one row.
namespace izrazPrijave {
// Output of a KIF document `d`: without VAT, VAT.
std::string osnovicaKIFa();
std::string porezKIFa();
// The import VAT that may be deducted on an import row `u`: the VAT on goods and services
// less what was marked non-deductible, never below 0.
std::string odbitniPorezUvoza();
// Without VAT of an import row.
std::string osnovicaUvoza();
// An amount column of a row as an exact decimal, empty counting as 0.
std::string iznos(const std::string& kolona);
} // namespace izrazPrijave

} // namespace velmora::books
