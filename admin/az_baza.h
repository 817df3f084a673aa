#pragma once
// "Ažuriranje baza podataka firme": one company's rows of the global table `baza`, with the
// command that creates the listed databases and their tables.

#include "catalogue/az_tab.h"

namespace velmora {
class TDM_firma;
} // namespace velmora

namespace velmora::admin {

class TFormAzBaza : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "Ažuriranje baza podataka firme";
    static constexpr const char* dugmeKreiranja = "Kreiraj bazu i tabele";

    TFormAzBaza(TDM_firma& dm, int firmaId, const std::string& nazivFirme, Prompt& prompt);

    void FormShow() override;
    void dodaj() override;
    void zatvori() override;
    std::vector<catalogue::OpisPolja> opisiPolja() const override;

    // The panel with "Kreiraj bazu i tabele" is disabled while a row is entered.
    bool kreiranjeOmoguceno() const { return kontrole().dodaj; }
    // Creates every listed database with the tables of its kind and the default rows.
    void kreirajBazuITabele();

  private:
    TDM_firma& dm_;
    int firmaId_;
};

} // namespace velmora::admin
