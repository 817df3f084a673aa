#pragma once
// The HCP device behind the common fiscal device interface: receipts through stampajHcpRacun
// with the fiscal journal, PLU numbers from the installation's counter. The device has no
// operator login.

#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_uredjaj.h"
#include "fiscal/hcp/hcp_uredjaj.h"
#include "fiscal/plu_brojac.h"

namespace velmora::fiscal::hcp {

class HcpFiskalniUredjaj : public FiskalniUredjaj {
  public:
    HcpFiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja okruzenje);

    bool prijavaOperatora() override { return true; }
    bool stampajRacun(int dokumentId) override;
    bool dnevni() override { return uredjaj_.dnevniIzvjestaj(); }
    bool presjek() override { return uredjaj_.presjekStanja(); }
    bool periodicni(const Datum& od, const Datum& do_) override {
        return uredjaj_.periodicniIzvjestaj(od, do_);
    }

  private:
    VrsteDokumenata vrste_;
    OkruzenjeUredjaja okruzenje_;
    FiskalniDnevnik dnevnik_;
    PluBrojacUPostavkama plu_;
    StvarnoSpavanje spavanje_;
    HcpUredjaj uredjaj_;
};

} // namespace velmora::fiscal::hcp
