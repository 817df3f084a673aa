#pragma once
// The text-file device behind the common fiscal device interface: receipts through
// stampajFiskal1Racun, PLU numbers from the installation's counter, which the company
// connection reaches in the global settings. The device has no operator login.

#include "fiscal/plu_brojac.h"
#include "fiscal/textfile/fiskal1_uredjaj.h"
#include "fiscal/textfile/stampaj_fiskal1_racun.h"
#include "fiscal/uredjaj_bez_prijave.h"

namespace velmora::fiscal::textfile {

struct SastavFiskal1 {
    SastavFiskal1(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja& okruzenje)
        : plu(okruzenje.prodaja, kPluBrojacFiskal1, kZadnjiPluFiskal1),
          uredjaj(postavke.fiskal1, plu, okruzenje.prompt, okruzenje.cekanje) {}
    PluBrojacUPostavkama plu;
    Fiskal1Uredjaj uredjaj;
};

using Fiskal1FiskalniUredjaj = UredjajBezPrijave<SastavFiskal1, stampajFiskal1Racun>;

} // namespace velmora::fiscal::textfile
