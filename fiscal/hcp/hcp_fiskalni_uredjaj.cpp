#include "fiscal/hcp/hcp_fiskalni_uredjaj.h"

#include "fiscal/hcp/stampaj_hcp_racun.h"

namespace velmora::fiscal::hcp {

HcpFiskalniUredjaj::HcpFiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja okruzenje)
    : vrste_(postavke.vrste), okruzenje_(std::move(okruzenje)),
      dnevnik_(okruzenje_.prodaja, okruzenje_.radnoMjesto),
      // The counter is kept in the global settings, which the company connection reaches.
      plu_(okruzenje_.prodaja, kPluBrojacHcp, kZadnjiPluHcp, kPocetakPluHcp),
      uredjaj_(postavke.hcp, plu_, okruzenje_.prompt, okruzenje_.cekanje, spavanje_) {}

bool HcpFiskalniUredjaj::stampajRacun(int dokumentId) {
    return stampajHcpRacun(okruzenje_.prodaja, dokumentId, vrste_, uredjaj_, dnevnik_, okruzenje_.prompt);
}

} // namespace velmora::fiscal::hcp
