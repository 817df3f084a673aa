#pragma once
// The open-items window "OTVORENE STAVKE" (TForm19): customers' balances worked out from the
// postings of the company's financial-accounting database, for one partner or for all whose
// debts exceed the tolerance. Amounts are kept and compared as numbers.

#include "core/db/result_set.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
class TDataModule1;
} // namespace velmora

namespace velmora::catalogue {
class TFPretraga;
} // namespace velmora::catalogue

namespace velmora::documents {

// A row of the view: the sums of one partner and its last invoice.
struct OtvorenaStavka {
    int pid = 0;
    std::string pnaziv;
    double duguje = 0, potrazuje = 0, saldo = 0;
    double fakturisano = 0;        // "ove god.fakturisano": all stored documents
    std::string brojZadnjeFakture; // "br.posljed.fakture"
    std::optional<double> iznosZadnjeFakture;
    std::string datumZadnjeFakture; // "dd.mm.yyyy"
};

class OtvoreneStavke {
  public:
    static constexpr const char* naslov = "OTVORENE STAVKE";
    static constexpr const char* izbori[] = {
        "samo ako je iznos zadnje fakture jednak saldu", "samo ako je iznos zadnje fakture veći od salda",
        "samo ako je iznos zadnje fakture manji od salda", "bezuslovni prikaz"};

    // `danas` as "2026-03-31". The partners are those of the company whose partners are in use.
    OtvoreneStavke(TDataModule1& firma, Prompt& prompt, std::string danas, int fakturaId = 1);

    // ---- settings ----
    std::string datum;                // "Datum:", "yyyy-mm-dd"
    std::optional<int> partner;       // "Poduzeće/partner"; "poništi izbor" empties it
    int prikaz = 3;                   // "PRIKAZATI KUPCA..."
    std::string tolerancija = "0,10"; // "Tolerancija duga u iznosu" … "KM"
    std::string konta = "21;";        // "Konta za kupce:"
    bool samoVanRoka = true;          // "uzeti u obzir samo fakture van roka plaćanja"
    std::string brojDana = "3";       // "Broj dana do isteka roka plaćanja računa<=" (read by nothing)
    const std::vector<std::pair<int, std::string>>& partneri() const { return partneri_; }
    void ponistiIzbor() { partner.reset(); } // "poništi izbor" (ponistiIzbor)
    // "pretraživanje" (also Ctrl+F in the partner list): the search window over the partners
    // in use, by name, the text found anywhere, starting with the chosen partner's name.
    // `otvori` shows it and answers whether it closed with OK; the partner found is then
    // chosen. Answers whether a partner was chosen.
    bool pretraziPartnere(const std::function<bool(catalogue::TFPretraga&)>& otvori); // pretraivanje1Click

    // "Generiši pregled": runs the view. A tolerance that is not a number leaves the previous
    // view, after a message. Answers whether the view was rebuilt.
    bool generisiPregled(); // generisiPregled
    const std::vector<OtvorenaStavka>& redovi() const { return redovi_; }
    // "Ukupan broj partnera u pregledu:" as "%5d".
    std::string brojPartnera() const;
    int tekuci = -1;
    const OtvorenaStavka* tekuciRed() const;

    // The parts of the statement, for tests and the command line: the account condition
    // (empty, or " and (...)"), the tolerance as a number.
    std::string uslovKonta() const;
    std::optional<double> tolerancijaBroj() const;
    std::string upit(double tol) const;

  private:
    TDataModule1& firma_;
    Prompt& prompt_;
    int fakturaId_;
    std::string partnerTabela_;
    std::vector<std::pair<int, std::string>> partneri_;
    std::vector<OtvorenaStavka> redovi_;
};

} // namespace velmora::documents
