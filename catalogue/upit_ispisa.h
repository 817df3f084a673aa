#pragma once
// The reduced report query dialog "Upit za izvještaj" (TFUUpit): the output choice and, for
// the statement of income and expenses of a sole trader, six extra amounts.

#include "catalogue/izbor_ispisa.h"

#include <array>
#include <optional>
#include <string>

namespace velmora::catalogue {

class UpitIspisa {
  public:
    static constexpr const char* naslov = "Upit za izvještaj";
    static constexpr const char* naslovIznosa = "Dodatni podaci za specif.prih.i rash.samost.djel.";
    static const std::array<const char*, 6> natpisiIznosa;

    explicit UpitIspisa(bool tekstualnoStampanje) : ispis(tekstualnoStampanje) {}

    IzborIspisa ispis;
    void nudiSamoWINprint() { ispis.nudiSamoWINprint(); }
    void nudiSamoDOSprint() { ispis.nudiSamoDOSprint(); }

    // setZaSPRSDT: shows the group of six amounts.
    void setZaSPRSDT() { iznosiVidljivi_ = true; }
    bool iznosiVidljivi() const { return iznosiVidljivi_; }

    // The amounts, 0 at start, kept to two decimals.
    const std::array<double, 6>& iznosi() const { return iznosi_; }
    void postaviIznos(std::size_t i, double iznos);
    // A typed amount with a decimal comma or point ("-1.234,50" is not taken: no thousands
    // separators); false and unchanged when it is not a number.
    bool upisiIznos(std::size_t i, const std::string& tekst);

  private:
    bool iznosiVidljivi_ = false;
    std::array<double, 6> iznosi_{};
};

// An amount as a user types it ("1.234,56", "-12,5"), through the one number reader, with
// at most two decimals; empty is 0.
std::optional<double> procitajIznos(const std::string& tekst);

} // namespace velmora::catalogue
