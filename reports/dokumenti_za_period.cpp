/*
 * Loads the fixed period-list layout into `TMyRep`. It then fills the layout's keys from the
 * query's dates, the company name and the optional ids.
 */
#include "reports/dokumenti_za_period.h"

#include "reports/my_rep.h"

#include <algorithm>

namespace velmora::reports {

std::string datumSaTackama(std::string const& iso) {
    // Only the first 10 characters are kept, so "2026-03-01 08:15:00" also becomes "2026.03.01". A
    // shorter text is kept whole.
    std::string tekst = iso.substr(0, 10);
    std::replace(tekst.begin(), tekst.end(), '-', '.');
    return tekst;
}

void pripremiDokumenteZaPeriod(TMyRep& rep, const UpitDokumenataZaPeriod& upit) {
    rep.Reload(izvjestajDokumentiZaPeriod);
    auto id = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string(); };
    rep.SetujKljuc("d1", datumSaTackama(upit.od));
    rep.SetujKljuc("d2", datumSaTackama(upit.doDatuma));
    rep.SetujKljuc("p1", upit.nazivFirme);
    rep.SetujKljuc("p3", id(upit.partner));
    rep.SetujKljuc("p4", id(upit.vrsta));
    rep.SetujKljuc("p5", id(upit.placanje));
}

} // namespace velmora::reports
