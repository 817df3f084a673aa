#pragma once
// The printed list of the documents of a period ("Dokumenti za period"), optionally of one
// partner, one document kind and one payment kind, through its shipped layout.

#include <optional>
#include <string>

namespace velmora::reports {

class TMyRep;

// The layout number of the list as shipped in the default report tables.
inline constexpr int izvjestajDokumentiZaPeriod = 5;

struct UpitDokumenataZaPeriod {
    std::string od, doDatuma; // "2026-03-01"
    std::optional<int> partner, vrsta, placanje;
    std::string nazivFirme;
};

// Loads the layout and sets its keys: "d1", "d2" (the dates as "yyyy.mm.dd"), "p1" (the
// company name) and "p3", "p4", "p5": the id of the chosen partner, document kind and
// payment kind, or empty for none. The keys are values only; the layout's query compares
// them, so nothing the user chose becomes part of the statement.
void pripremiDokumenteZaPeriod(TMyRep& rep, const UpitDokumenataZaPeriod& upit);

// "2026-03-01" as "2026.03.01".
std::string datumSaTackama(const std::string& iso);

} // namespace velmora::reports
