/*
 * Writes a request to the fiscal journal when constructed and keeps the row id, which `zavrsi`
 * uses to record the outcome. A null journal makes both steps do nothing.
 */
#include "fiscal/zapis_zahtjeva.h"

namespace velmora::fiscal {

ZapisZahtjeva::ZapisZahtjeva(FiskalniDnevnik* dnevnik, const std::string& vrsta, const std::string& datoteka,
                             const std::string& broj, const std::string& zahtjev)
    : dnevnik_(dnevnik) {
    if (dnevnik_) id_ = dnevnik_->upisiZahtjev(0, vrsta, datoteka, broj, zahtjev);
}

void ZapisZahtjeva::zavrsi(const char* ishod, const std::string& odgovor) {
    if (dnevnik_) dnevnik_->upisiOdgovor(id_, ishod, odgovor, 0);
}

} // namespace velmora::fiscal
