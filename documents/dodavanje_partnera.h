#pragma once
// "dodaj novog partnera" (Ctrl+N in the partner fields of a document): the partner
// catalogue opened in pick mode with a new row; when it closes with OK, the document's
// partner is the catalogue's current row, the one just added.

#include "core/db/data_set.h"
#include "documents/az_partner.h"

#include <functional>

namespace velmora::documents {

// `prikazi` shows the window modally and answers whether it closed with OK. The partner
// id is emptied before it is set, so that the change is noticed even for the same id.
bool dodajNovogPartnera(db::DataSet& zaglavlje, TFormAzPartner& prozor, bool identBrojObavezan,
                        const std::function<bool(TFormAzPartner&)>& prikazi);

} // namespace velmora::documents
