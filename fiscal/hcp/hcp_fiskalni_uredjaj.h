#pragma once
// The HCP device behind the common fiscal device interface: receipts through stampajHcpRacun,
// PLU numbers from the installation's counter, which the company connection reaches in the
// global settings. The device has no operator login.

#include "fiscal/hcp/hcp_uredjaj.h"
#include "fiscal/hcp/stampaj_hcp_racun.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/uredjaj_bez_prijave.h"

namespace velmora::fiscal::hcp {

struct SastavHcp {
    SastavHcp(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja& okruzenje)
        : plu(okruzenje.prodaja, kPluBrojacHcp, kZadnjiPluHcp, kPocetakPluHcp),
          uredjaj(postavke.hcp, plu, okruzenje.prompt, okruzenje.cekanje, spavanje) {}
    PluBrojacUPostavkama plu;
    StvarnoSpavanje spavanje;
    HcpUredjaj uredjaj;
};

using HcpFiskalniUredjaj = UredjajBezPrijave<SastavHcp, stampajHcpRacun>;

} // namespace velmora::fiscal::hcp
