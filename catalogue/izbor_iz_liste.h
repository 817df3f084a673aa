#pragma once
// The pick list "IZABERITE" (TFQGMeni) over a data set the caller has prepared: a double click
// or Enter on a row closes it with OK and leaves that row current in the data set; Esc
// closes it without a choice. The caller may add a line under the title, such as
// "IZABERITE TIP IZGLEDA DOKUMENTA:".

#include <cstddef>
#include <string>

namespace velmora {
namespace db {
class DataSet;
}
} // namespace velmora

namespace velmora::catalogue {

class IzborIzListe {
  public:
    static constexpr const char* naslov = "IZABERITE";

    // The data set must be open; the list starts on its first row.
    explicit IzborIzListe(db::DataSet& podaci, std::string poruka = {});

    db::DataSet& podaci() { return podaci_; }
    const std::string& poruka() const { return poruka_; }
    std::size_t brojRedova() const;
    // The row (from 0) the data set is on.
    std::size_t tekuciRed() const { return tekuciRed_; }

    void postaviTekuciRed(std::size_t red);
    // Double click or Enter: the row becomes current and the choice is made; false when the
    // list is empty or the row does not exist.
    bool izaberi(std::size_t red);
    bool izabrano() const { return izabrano_; }

  private:
    db::DataSet& podaci_;
    std::string poruka_;
    std::size_t tekuciRed_ = 0;
    bool izabrano_ = false;
};

// Moves a data set to its row `red` (from 0); false when there is no such row.
bool idiNaRed(db::DataSet& podaci, std::size_t red);

} // namespace velmora::catalogue
