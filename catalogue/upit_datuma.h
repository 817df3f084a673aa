#pragma once
// The date-range dialog "Postavite izvještajne uslove:" (TFUpit): "OD:" and "DO:" dates, or
// one month of the year of "OD:" with "uzmi odabrani mjesec".

#include "core/datum.h"

namespace velmora::catalogue {

class UpitDatuma {
  public:
    static constexpr const char* naslov = "Postavite izvještajne uslove:";

    // Both dates today; the month that of today.
    explicit UpitDatuma(Datum danas);

    const Datum& datumOd() const { return od_; }
    const Datum& datumDo() const { return do_; }
    int mjesec() const { return mjesec_; }
    bool uzmiMjesec() const { return uzmiMjesec_; }

    // A typed date: "OD:" never after "DO:" — the other date follows it.
    void postaviDatumOd(const Datum& d);
    void postaviDatumDo(const Datum& d);
    // 1..12; while "uzmi odabrani mjesec" is checked the dates become that month.
    void postaviMjesec(int mjesec);
    void postaviUzmiMjesec(bool uzmi);

  private:
    void uzmiOdabraniMjesec();

    Datum od_, do_;
    int mjesec_ = 1;
    bool uzmiMjesec_ = false;
};

} // namespace velmora::catalogue
