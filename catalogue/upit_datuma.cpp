/*
 * Keeps a report's from and to dates so that from is never after to, and stores a month in 1..12
 * that, while the box is checked, replaces both dates with that month.
 */
#include "catalogue/upit_datuma.h"

#include "catalogue/dijalog_perioda.h"

#include <algorithm>

namespace velmora::catalogue {

UpitDatuma::UpitDatuma(Datum danas) : od_(danas), do_(danas), mjesec_(std::clamp(danas.mjesec, 1, 12)) {}

void UpitDatuma::postaviDatumOd(const Datum& d) {
    od_ = d;
    if (ranije(do_, od_)) do_ = od_;
}

void UpitDatuma::postaviDatumDo(const Datum& d) {
    do_ = d;
    if (ranije(do_, od_)) od_ = do_;
}

void UpitDatuma::postaviMjesec(int mjesec) {
    mjesec_ = std::clamp(mjesec, 1, 12);
    if (uzmiMjesec_) uzmiOdabraniMjesec();
}

void UpitDatuma::postaviUzmiMjesec(bool uzmi) {
    uzmiMjesec_ = uzmi;
    if (uzmiMjesec_) uzmiOdabraniMjesec();
}

// The year is read before od_ is overwritten. For example, od_ 2024-07-07 with month 2 gives
// 2024-02-01 to 2024-02-29.
void UpitDatuma::uzmiOdabraniMjesec() {
    const int godina = od_.godina;
    od_ = prviDanMjeseca(godina, mjesec_);
    do_ = zadnjiDanMjeseca(godina, mjesec_);
}

} // namespace velmora::catalogue
