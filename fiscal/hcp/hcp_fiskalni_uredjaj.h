#pragma once
// The HCP device behind the common fiscal device interface: receipts through stampajHcpRacun,
// PLU numbers from the installation's counter and the device's shared state, both of which
// the company connection reaches in the global settings. The device has no operator login.

#include "fiscal/hcp/hcp_uredjaj.h"
#include "fiscal/hcp/stampaj_hcp_racun.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/uredjaj_bez_prijave.h"

namespace velmora::fiscal::hcp {

struct SastavHcp {
    SastavHcp(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja& okruzenje)
        : plu(okruzenje.prodaja, kPluBrojacHcp, kZadnjiPluHcp, kPocetakPluHcp),
          dijeljeno(okruzenje.prodaja, "hcp"),
          uredjaj(postavke.hcp, plu, dijeljeno, okruzenje.prompt, okruzenje.cekanje, spavanje) {}
    PluBrojacUPostavkama plu;
    DijeljenoStanjeUredjaja dijeljeno;
    StvarnoSpavanje spavanje;
    HcpUredjaj uredjaj;
};

using HcpFiskalniUredjaj = UredjajBezPrijave<SastavHcp, stampajHcpRacun>;

} // namespace velmora::fiscal::hcp
