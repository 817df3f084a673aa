#pragma once
// A request that carries no receipt (a report, the operator login, a step of the daily
// closing) in the fiscal journal: written before it is sent, settled with the device's
// answer. Without a journal nothing is written; a request that is never settled (the program
// stopped on the way) stays "poslano", which is what the journal window shows as unsettled.

#include "fiscal/fiskalni_dnevnik.h"

#include <string>

namespace velmora::fiscal {

// The outcome the journal keeps for an exchange of any device kind: its `razmjena` has an
// `ishod` with a `greska` value and a `zahtjevPovucen` flag; `potvrdjen` is the kind's own
// reading of success.
template <class Razmjena> const char* ishodZahtjeva(const Razmjena& r, bool potvrdjen) {
    using Ishod = decltype(r.ishod);
    return potvrdjen                  ? ishod::potvrdjeno
           : r.ishod == Ishod::greska ? ishod::greska
           : r.zahtjevPovucen         ? ishod::povuceno
                                      : ishod::bezOdgovora;
}

class ZapisZahtjeva {
  public:
    ZapisZahtjeva(FiskalniDnevnik* dnevnik, const std::string& vrsta, const std::string& datoteka,
                  const std::string& broj, const std::string& zahtjev);
    void zavrsi(const char* ishod, const std::string& odgovor);

  private:
    FiskalniDnevnik* dnevnik_ = nullptr;
    int id_ = 0;
};

} // namespace velmora::fiscal
