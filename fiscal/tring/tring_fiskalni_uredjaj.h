#pragma once
// The Tring device behind the common fiscal device interface: receipts through
// stampajTringRacun with the fiscal journal, reports and the operator login journalled by
// the device.

#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_uredjaj.h"
#include "fiscal/tring/tring_uredjaj.h"

namespace velmora::fiscal::tring {

class TringFiskalniUredjaj : public FiskalniUredjaj {
  public:
    TringFiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja okruzenje);

    bool prijavaOperatora() override;
    bool stampajRacun(int dokumentId) override;
    bool dnevni() override;
    bool presjek() override;
    bool periodicni(const Datum& od, const Datum& do_) override;

  private:
    PostavkeFiskalnogUredjaja postavke_;
    OkruzenjeUredjaja okruzenje_;
    FiskalniDnevnik dnevnik_;
    TringUredjaj uredjaj_;
};

} // namespace velmora::fiscal::tring
