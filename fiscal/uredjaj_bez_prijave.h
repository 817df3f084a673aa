#pragma once
// A device kind without an operator login behind the common fiscal device interface. Its
// receipts go through the kind's receipt flow with the fiscal journal; its reports go straight
// to the kind's device, which writes them to the same journal. `Sastav` is what the kind's
// device is made of, built from the settings and the surroundings, with the device itself as
// its member `uredjaj`; `stampaj` is the kind's receipt flow.

#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_uredjaj.h"

namespace velmora::fiscal {

template <class Sastav, auto stampaj> class UredjajBezPrijave final : public FiskalniUredjaj {
  public:
    UredjajBezPrijave(const PostavkeFiskalnogUredjaja& postavke, OkruzenjeUredjaja okruzenje)
        : racun_{postavke.vrste, okruzenje.izvori}, okruzenje_(std::move(okruzenje)),
          dnevnik_(okruzenje_.prodaja, okruzenje_.radnoMjesto), sastav_(postavke, okruzenje_) {
        sastav_.uredjaj.postaviDnevnik(&dnevnik_);
    }

    bool prijavaOperatora() override { return true; }
    bool stampajRacun(int dokumentId) override {
        return stampaj(okruzenje_.prodaja, dokumentId, racun_, sastav_.uredjaj, dnevnik_, okruzenje_.prompt);
    }
    bool dnevni() override { return sastav_.uredjaj.dnevniIzvjestaj(); }
    bool presjek() override { return sastav_.uredjaj.presjekStanja(); }
    bool periodicni(const Datum& od, const Datum& do_) override {
        return sastav_.uredjaj.periodicniIzvjestaj(od, do_);
    }

  private:
    PostavkeRacuna racun_;
    OkruzenjeUredjaja okruzenje_;
    FiskalniDnevnik dnevnik_;
    Sastav sastav_;
};

} // namespace velmora::fiscal
