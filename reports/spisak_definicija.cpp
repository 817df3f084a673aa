/*
 * Backs the administration list of report definitions with a data set over the own database's
 * izvjestaj table, opened on construction. The save and load commands are passed on to the
 * transfer functions. The list is re-read after a successful load so that it shows the restored
 * rows.
 */
#include "reports/spisak_definicija.h"

#include "core/db/identifier.h"
#include "reports/prenos_definicija.h"

namespace velmora::reports {

SpisakDefinicija::SpisakDefinicija(db::Connection& conn, const std::string& vlastitaBaza, Prompt& prompt)
    : conn_(conn), prompt_(prompt),
      izvjestaji_(db::DataSet::query(conn, "select * from " + db::checkedIdentifier(vlastitaBaza) + ".izvjestaj")) {
    izvjestaji_.open();
}

std::optional<int> SpisakDefinicija::odabrani() const {
    // An empty list has no current row, so there is no report to open.
    if (izvjestaji_.isEmpty()) return std::nullopt;
    return static_cast<int>(izvjestaji_.field("id").asInt());
}

bool SpisakDefinicija::snimiDefinicije() { return reports::snimiDefinicije(conn_, prompt_); }

bool SpisakDefinicija::ucitajDefinicije() {
    if (!reports::ucitajDefinicije(conn_, prompt_)) return false;
    izvjestaji_.refresh();
    return true;
}

} // namespace velmora::reports
