#include "documents/az_partner.h"

#include "core/prompt.h"

namespace velmora {

TFormAzPartner::TFormAzPartner(db::DataSet& partneri, db::Connection& konekcija, Prompt& prompt)
    : TFormAzTab(partneri, konekcija, prompt, naslovProzora) {
    postaviPrvoPolje("naziv");
}

void TFormAzPartner::noviRed() {
    db::DataSet& p = podaci();
    p.setField("oblast", "FBiH");
    p.setField("dob_kuf", "u PDV");
    p.setField("rokpldana", db::Value::of(std::int64_t{7}));
    p.setField("drzava", "BiH");
}

bool TFormAzPartner::provjeri() {
    db::DataSet& p = podaci();
    if (identBrojObavezan_ && p.field("identbroj").asString().empty()) {
        prompt().message("Ažuriranje nemoguće:\n\rNiste unijeli identifikacioni broj partnera!");
        return false;
    }
    if (vrijednostVecPostoji("id2")) {
        prompt().message("Ažuriranje nemoguće:\n\rVeć postoji partner sa istom ID2 šifrom!\n\rTabela:" +
                         p.tableName());
        return false;
    }
    return true;
}

} // namespace velmora
