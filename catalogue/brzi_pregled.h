#pragma once
// The read-only quick view "PREGLED:" (TFblicPregled) of a data set the caller has prepared.
// With row marking switched on, a double click toggles the row's column `izabran` between
// "DA" and "ne" and writes it at once; rows with "ne" are drawn grey on silver in bold.

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {
namespace db {
class DataSet;
}
} // namespace velmora

namespace velmora::catalogue {

class BrziPregled {
  public:
    static constexpr const char* kolonaOznake = "izabran";

    // The data set must be open; for marking it must be a table data set with `izabran`.
    BrziPregled(db::DataSet& podaci, std::string dodatakNaslova);

    std::string naslov() const { return "PREGLED:" + dodatak_; }
    db::DataSet& podaci() { return podaci_; }

    // Widths of the first columns in points (a column beyond the list keeps its own), and
    // the columns the grid does not show (a key the caller needs for writing the marks).
    std::vector<int> sirineKolona;
    std::vector<std::string> skriveneKolone;

    void ukljuciOznacavanje(bool ukljuci) { oznacavanje_ = ukljuci; }
    bool oznacavanje() const { return oznacavanje_; }

    // Double click on row `red` (from 0): with marking on, "DA" becomes "ne" and anything
    // else "DA", posted at once. Answers whether the row changed.
    bool dvostrukiKlik(std::size_t red);
    // Whether a row whose `izabran` holds this value is drawn as not chosen ("ne", any case).
    static bool neizabran(const std::string& oznaka);

  private:
    db::DataSet& podaci_;
    std::string dodatak_;
    bool oznacavanje_ = false;
};

} // namespace velmora::catalogue
