#include "documents/dodavanje_partnera.h"

namespace velmora {

bool dodajNovogPartnera(db::DataSet& zaglavlje, db::DataSet& partneri, db::Connection& konekcija,
                        Prompt& prompt, bool identBrojObavezan,
                        const std::function<bool(TFormAzPartner&)>& prikazi) {
    TFormAzPartner prozor(partneri, konekcija, prompt);
    prozor.postaviIzbor(true);
    prozor.postaviIdentBrojObavezan(identBrojObavezan);
    if (!prikazi(prozor)) return false;
    zaglavlje.setField("partnerid", db::Value::null());
    zaglavlje.setField("partnerid", partneri.field("id"));
    return true;
}

} // namespace velmora
