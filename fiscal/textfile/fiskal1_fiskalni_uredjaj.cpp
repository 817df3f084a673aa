/*
 * Builds the text-file fiscal device from its settings and environment: a journal, a PLU counter
 * kept in the settings, and the device. Printing a receipt hands the document id to
 * stampajFiskal1Racun together with these parts.
 */
#include "fiscal/textfile/fiskal1_fiskalni_uredjaj.h"

#include "fiscal/textfile/stampaj_fiskal1_racun.h"

namespace velmora::fiscal::textfile {

// dnevnik_, plu_ and uredjaj_ read the member okruzenje_ after it has been moved in, so okruzenje_
// must be declared before them.
Fiskal1FiskalniUredjaj::Fiskal1FiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke,
                                               OkruzenjeUredjaja okruzenje)
    : vrste_(postavke.vrste), okruzenje_(std::move(okruzenje)),
      dnevnik_(okruzenje_.prodaja, okruzenje_.radnoMjesto),
      // The counter is kept in the global settings, which the company connection reaches.
      plu_(okruzenje_.prodaja, kPluBrojacFiskal1, kZadnjiPluFiskal1),
      uredjaj_(postavke.fiskal1, plu_, okruzenje_.prompt, okruzenje_.cekanje) {}

bool Fiskal1FiskalniUredjaj::stampajRacun(int dokumentId) {
    return stampajFiskal1Racun(okruzenje_.prodaja, dokumentId, vrste_, uredjaj_, dnevnik_, okruzenje_.prompt);
}

} // namespace velmora::fiscal::textfile
