#pragma once
// The supplement to the VAT return, "DODATAK UZ PDV PRIJAVU" (TFdPdv), as a plain class: the
// header boxes from the company's settings, the period of one month moved with "-" and "+",
// "GENERIŠI" filling the amount boxes from the month's computation and the stock at the end
// of the period from the ledger, "PROMIJENI" back to choosing the month, and the print and
// the workbook of the boxes as they were typed.

#include "books/podaci_pdv_prijave.h"
#include "books/polja_dodatka.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora {
class Prompt;
class TDataModule1;
namespace db {
class Connection;
class DataSet;
} // namespace db
namespace reports {
class TMyRep;
}
} // namespace velmora

namespace velmora::catalogue {
class BrziPregled;
} // namespace velmora::catalogue

namespace velmora::books {

inline constexpr int izvjestajDodatkaPDVprijave = 1159;

// The header boxes: name, "ID BR." ("JIB_JMB", else the PDV number), address ("ulica", a
// space, "ostatakAdrese"; a part that is not written stays empty and is said), telephone,
// activities, the period of the month, the place (the words of "ostatakAdrese" after the
// postal code), the date `danas` ("yyyy-mm-dd") and the responsible person.
PoljaDodatka zaglavljeDodatka(TDataModule1& firma, const std::string& nazivFirme, int godina, int mjesec,
                              const std::string& danas, Prompt& prompt);
// "PERIOD OD" and "DO" of a month, "dd.mm.yyyy".
void postaviPeriodDodatka(PoljaDodatka& polja, int godina, int mjesec);
// The amount boxes from the computation: two decimals with a decimal comma, an empty field
// as "0,00"; a row without such a column keeps its box empty.
void upisiIznoseDodatka(PoljaDodatka& polja, const PodaciPDVprijave& podaci);

// The stock at the end of the period: the breakdown of the stock accounts in the
// temporary table `finspec` of `radna` (the working database's connection), one row per
// account and partner with the balance from 1 January to the last day of the month, every
// row chosen ("DA"). The accounts come from "uslovZaKontaZalihe". Throws db::DbError.
// (pripremiSpecifikacijuKonta)
void pripremiSpecifikacijuKonta(db::Connection& radna, TDataModule1& firma, int godina, int mjesec);
// The value of the chosen rows, debit less credit, rounded to `decimale`.
double vrijednostZaliha(db::Connection& radna, int decimale);

class TFdPdv {
  public:
    static constexpr const char* naslov = "DODATAK UZ PDV PRIJAVU";
    enum class Stanje { biranje, generisano };
    // Shows the stock breakdown modally; the user may mark rows in it.
    using PrikazPregleda = std::function<void(catalogue::BrziPregled&)>;

    // FormCreate: the header boxes, the period of the working month of the business year.
    TFdPdv(TDataModule1& firma, db::Connection& radna, Prompt& prompt, std::string nazivFirme,
           std::string sVDKIF, int firmaId, int radniMjesec, const std::string& danas);
    ~TFdPdv();

    // The boxes as the user sees and edits them.
    PoljaDodatka polja;

    Stanje stanje() const { return stanje_; }
    int godina() const { return godina_; }
    int mjesec() const { return mjesec_; }
    // "GENERIŠI" while choosing, "PROMIJENI" when generated.
    std::string natpisDugmeta() const;
    // "-" and "+": only while choosing; the period moves by a month, across the year too.
    bool pomjeriPeriod(int mjeseci); // ColorBitBtn1Click, ColorBitBtn2Click
    bool periodSePomjera() const { return stanje_ == Stanje::biranje; }
    // The groups of amounts and the print and workbook buttons.
    bool iznosiVidljivi() const { return stanje_ == Stanje::generisano; }

    // ColorBitBtn3Click. Choosing: computes the month and the stock (shown through `prikazi`),
    // fills the boxes and answers true; a computation that fails says why and stays choosing
    // (false), the boxes untouched. Generated: back to choosing (the amounts stay).
    bool ColorBitBtn3Click(const PrikazPregleda& prikazi);
    // "specifikacija konta": the breakdown again, without rebuilding it, and the stock
    // value recomputed from the rows as marked. False when there is none.
    bool specifikacijaKontaZalihe(const PrikazPregleda& prikazi);

    // BitBtn4Click: the supplement's layout loaded with the boxes as its keys.
    void pripremiStampu(reports::TMyRep& rep) const;
    // The print into `izlaz`; false when nothing was written (said).
    bool stampaj(reports::TMyRep& rep, const std::filesystem::path& izlaz) const;
    // "štampaj (PDF)": the print into "dodatak_pdv_prijave.pdf" in the data folder, opened in
    // the desktop's viewer. False when nothing was written (said).
    bool BitBtn4Click();
    // BBexcelClick: the workbook of the company and period; the target when every cell was
    // written.
    std::optional<std::filesystem::path>
    kreirajExcel(const std::function<bool(const std::filesystem::path&)>& otvori);

  private:
    // Shows the stock breakdown and answers whether it has rows; `zalihe` gets the value
    // of the chosen rows ("0,00" without rows, said).
    bool prikaziSpecifikaciju(const PrikazPregleda& prikazi, std::string& zalihe);

    TDataModule1& firma_;
    db::Connection& radna_;
    Prompt& prompt_;
    std::string nazivFirme_, sVDKIF_;
    int firmaId_ = 0;
    int godina_ = 0, mjesec_ = 1;
    int decimale_ = 0;
    Stanje stanje_ = Stanje::biranje;
    bool imaSpecifikaciju_ = false;
};

// The keys of the supplement's layout: p1 name, p2 the identification number (its last 12
// characters when it has 13 or more), p3 address, p4 telephone, p5 activity, p6 predominant
// activity, p7d/p7m/p7g and p8d/p8m/p8g the day, month and year of the period, every amount
// box by its key ("i_k11" ... "u_k92", "zalihe") right-aligned in 13 characters, and p9 place,
// p10 date, p11 responsible person.
std::vector<std::pair<std::string, std::string>> kljuceviDodatka(const PoljaDodatka& polja);

} // namespace velmora::books
