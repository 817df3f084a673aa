#pragma once
// "AŽURIRANJE KNJIGE ULAZNIH FAKTURA - DOMAĆE TRŽIŠTE": the book of invoices of domestic
// suppliers; the VAT is filled in from the base as the user types, by the supplier's VAT
// status and whether the VAT may be deducted.

#include "books/az_kuf.h"

namespace velmora::books {

class TFormAzDKUF : public TFormAzKUF {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE KNJIGE ULAZNIH FAKTURA - DOMAĆE TRŽIŠTE";

    TFormAzDKUF(db::DataSet& kuf, db::Connection& konekcija, Prompt& prompt, OkolinaKUFa okolina = {});

    // Clicking "može se odbiti porez ?": the VAT split runs again.
    void postaviOdbitiPorez(bool odbiti) override;
    std::vector<std::string> natpisiTotala() const override;
    std::vector<catalogue::OpisPolja> opisiPolja() const override;

  protected:
    std::string tabelaKnjige() const override { return "kuf"; }
    std::string glavaUpitaTotala() const override;
    std::vector<int> dozvoljeniDpdv() const override { return {0, 1, 2, 3, 5, 6, 7, 8, 9}; }
    std::string tekstDozvoljenihDpdv() const override { return "0, 1, 2, 3, 5, 6, 7, 8 ili 9"; }
    void noviRedKUFa() override;
    bool izlazIzPoljaKUFa(const std::string& kolona) override;
    void procitajRed() override;

  private:
    bool vanPdv() const;
    // The input VAT of the base, put into the deductible or the non-deductible field.
    void raspodijeliPorez();
};

} // namespace velmora::books
