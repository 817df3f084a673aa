#pragma once
// The Tremol device behind the common fiscal device interface: receipts through
// stampajTremolRacun. The operator goes with every request, so there is no separate login.

#include "fiscal/tremol/stampaj_tremol_racun.h"
#include "fiscal/tremol/tremol_uredjaj.h"
#include "fiscal/uredjaj_bez_prijave.h"

namespace velmora::fiscal::tremol {

struct SastavTremol {
    SastavTremol(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja& okruzenje)
        : uredjaj(postavke.tremol, okruzenje.prompt, okruzenje.cekanje, pokretac) {}
    SistemskiPokretac pokretac;
    TremolUredjaj uredjaj;
};

using TremolFiskalniUredjaj = UredjajBezPrijave<SastavTremol, stampajTremolRacun>;

} // namespace velmora::fiscal::tremol
