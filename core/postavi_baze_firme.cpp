/*
 * A plain field-by-field copy with no checks. Only names, hosts and the year pass over; the
 * company's id and archive flag do not.
 */
#include "core/postavi_baze_firme.h"

#include "core/data_module.h"
#include "core/firma.h"

namespace velmora {

void postaviBazeFirme(const TFirma& firma, TDataModule1& dm1) {
    dm1.dbPr = firma.dbPr;
    dm1.hostPr = firma.hostPr;
    dm1.dbFin = firma.dbFin;
    dm1.hostFin = firma.hostFin;
    dm1.dbMat = firma.dbMat;
    dm1.hostMat = firma.hostMat;
    dm1.dbOp = firma.dbOp;
    dm1.hostOp = firma.hostOp;
    dm1.godina = firma.godina;
}

} // namespace velmora
