/*
 * Joins the settings and environment to one journal and one TringUredjaj; each interface call
 * forwards to that device, and receipts go through stampajTringRacun with the same journal.
 */
#include "fiscal/tring/tring_fiskalni_uredjaj.h"

#include "fiscal/tring/stampaj_tring_racun.h"

namespace velmora::fiscal::tring {

// Members start in declaration order, so dnevnik_ and uredjaj_ read okruzenje_ after the move,
// never the moved-from parameter; uredjaj_ then journals login and reports to dnevnik_.
TringFiskalniUredjaj::TringFiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke,
                                           OkruzenjeUredjaja okruzenje)
    : postavke_(postavke), okruzenje_(std::move(okruzenje)),
      dnevnik_(okruzenje_.prodaja, okruzenje_.radnoMjesto),
      uredjaj_({postavke.tringKomande, postavke.tringOdgovori}, okruzenje_.prompt, okruzenje_.cekanje) {
    uredjaj_.postaviDnevnik(&dnevnik_);
}

bool TringFiskalniUredjaj::prijavaOperatora() {
    // With login turned off this counts as success, and no request is sent.
    if (!postavke_.tringPrijava) return true;
    return uredjaj_.prijavaOperatora(postavke_.tringOperator, postavke_.tringLozinka);
}

bool TringFiskalniUredjaj::stampajRacun(int dokumentId) {
    return stampajTringRacun(okruzenje_.prodaja, dokumentId, {postavke_.vrste, okruzenje_.izvori}, uredjaj_,
                             dnevnik_, okruzenje_.prompt);
}

bool TringFiskalniUredjaj::dnevni() {
    return uredjaj_.dnevniIzvjestaj(okruzenje_.brojStavkiArtikala);
}

bool TringFiskalniUredjaj::presjek() {
    return uredjaj_.presjekStanja(okruzenje_.brojStavkiArtikala);
}

bool TringFiskalniUredjaj::periodicni(const Datum& od, const Datum& do_) {
    return uredjaj_.periodicniIzvjestaj(okruzenje_.brojStavkiArtikala, od, do_);
}

} // namespace velmora::fiscal::tring
