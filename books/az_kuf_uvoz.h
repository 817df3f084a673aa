#pragma once
// "AŽURIRANJE KNJIGE ULAZNIH FAKTURA - UVOZ": the book of import invoices, with separate bases
// and VAT for imported goods and services. The VAT of a component follows its base until the
// user types that VAT himself; an invoice whose VAT may not be deducted carries it in the
// non-deductible field only.

#include "books/az_kuf.h"

namespace velmora::books {

class TFormAzUvKUF : public TFormAzKUF {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE KNJIGE ULAZNIH FAKTURA - UVOZ";

    TFormAzUvKUF(db::DataSet& ukuf, db::Connection& konekcija, Prompt& prompt, OkolinaKUFa okolina = {});

    // The check boxes "može se odbiti porez ?", "dobra?" (checked at first) and "usluge?"
    // (cleared at first); "dobra?" and "usluge?" keep their state from row to row.
    void postaviOdbitiPorez(bool odbiti) override;
    void postaviDobra(bool dobra);
    void postaviUsluge(bool usluge);
    bool dobra() const { return dobra_; }
    bool usluge() const { return usluge_; }

    std::vector<std::string> natpisiTotala() const override;
    std::vector<catalogue::OpisPolja> opisiPolja() const override;

  protected:
    std::string tabelaKnjige() const override { return "ukuf"; }
    std::string glavaUpitaTotala() const override;
    std::vector<int> dozvoljeniDpdv() const override { return {0, 4}; }
    std::string tekstDozvoljenihDpdv() const override { return "0 ili 4"; }
    void noviRedKUFa() override;
    bool izlazIzPoljaKUFa(const std::string& kolona) override;
    void procitajRed() override;

  private:
    std::int64_t pdvDobaraPoOsnovici() const;
    std::int64_t pdvUslugaPoOsnovici() const;
    // Writes the VAT fields and the amount with VAT from the bases and the check boxes.
    void racunajPorez();

    bool dobra_ = true;
    bool usluge_ = false;
    // The VAT on goods and on services in cents, and whether the user typed it himself.
    std::int64_t pdvDobara_ = 0;
    std::int64_t pdvUsluga_ = 0;
    bool rucnoDobra_ = false;
    bool rucnoUsluge_ = false;
};

} // namespace velmora::books
