/*
 * Adds a partner from a document header through the partner catalogue, opened in pick mode on a
 * new row, and copies its current row's id into the header.
 */
#include "documents/dodavanje_partnera.h"

namespace velmora::documents {

bool dodajNovogPartnera(db::DataSet& zaglavlje, TFormAzPartner& prozor, bool identBrojObavezan,
                        const std::function<bool(TFormAzPartner&)>& prikazi) {
    prozor.postaviIzbor(true);
    prozor.postaviIdentBrojObavezan(identBrojObavezan);
    // A window closed without OK leaves the header's partner as it was.
    if (!prikazi(prozor)) return false;
    zaglavlje.setField("partnerid", db::Value::null());
    zaglavlje.setField("partnerid", prozor.podaci().field("id"));
    return true;
}

} // namespace velmora::documents
