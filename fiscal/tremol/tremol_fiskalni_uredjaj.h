#pragma once
// The Tremol device behind the common fiscal device interface: receipts through
// stampajTremolRacun with the fiscal journal. The operator goes with every request, so
// there is no separate login.

#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_uredjaj.h"
#include "fiscal/tremol/tremol_uredjaj.h"

namespace velmora::fiscal::tremol {

class TremolFiskalniUredjaj : public FiskalniUredjaj {
  public:
    TremolFiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja okruzenje);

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
    SistemskiPokretac pokretac_;
    TremolUredjaj uredjaj_;
};

} // namespace velmora::fiscal::tremol
