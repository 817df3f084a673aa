#include "fiscal/tremol/tremol_fiskalni_uredjaj.h"

#include "fiscal/tremol/stampaj_tremol_racun.h"

namespace velmora::fiscal::tremol {

// Wires the settings and environment into the journal and the Tremol device; dnevnik_ and uredjaj_
// read okruzenje_ after it is moved in, so it must be declared before them. stampajRacun forwards
// every receipt to stampajTremolRacun.
TremolFiskalniUredjaj::TremolFiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke,
                                             OkruzenjeUredjaja okruzenje)
    : vrste_(postavke.vrste), okruzenje_(std::move(okruzenje)),
      dnevnik_(okruzenje_.prodaja, okruzenje_.radnoMjesto),
      uredjaj_(postavke.tremol, okruzenje_.prompt, okruzenje_.cekanje, pokretac_) {}

bool TremolFiskalniUredjaj::stampajRacun(int dokumentId) {
    return stampajTremolRacun(okruzenje_.prodaja, dokumentId, vrste_, uredjaj_, dnevnik_, okruzenje_.prompt);
}

} // namespace velmora::fiscal::tremol
