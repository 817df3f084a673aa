#pragma once
// The text-file device behind the common fiscal device interface: receipts through
// stampajFiskal1Racun with the fiscal journal, PLU numbers from the installation's counter.
// The device has no operator login.

#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_uredjaj.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/textfile/fiskal1_uredjaj.h"

namespace velmora::fiscal::textfile {

class Fiskal1FiskalniUredjaj : public FiskalniUredjaj {
  public:
    Fiskal1FiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja okruzenje);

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
    Fiskal1Uredjaj uredjaj_;
};

} // namespace velmora::fiscal::textfile
