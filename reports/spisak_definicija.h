#pragma once
// "Definicije izvještaja" of the administration window: the list of the company's reports,
// the report to open in the report window, and all definitions saved to or loaded from
// their file.

#include "core/db/data_set.h"

#include <optional>
#include <string>

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::reports {

class SpisakDefinicija {
  public:
    // `conn` is on the company database `vlastitaBaza`.
    SpisakDefinicija(db::Connection& conn, const std::string& vlastitaBaza, Prompt& prompt);

    db::DataSet& izvjestaji() { return izvjestaji_; }
    // "otvori definiciju izvještaja" (and a double-click): the current report's number.
    std::optional<int> odabrani() const;
    // "snimi definicije izvještaja", "učitaj definicije izvještaja"; a load re-reads the list.
    bool snimiDefinicije();
    bool ucitajDefinicije();

  private:
    db::Connection& conn_;
    Prompt& prompt_;
    db::DataSet izvjestaji_;
};

} // namespace velmora::reports
