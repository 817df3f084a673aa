#pragma once
// The assortment catalogue window "AŽURIRANJE ASORTIMANA": the groups that give articles
// and services their VAT rate and group discount.

#include "catalogue/az_tab.h"

namespace velmora {

class TFormAzAsortiman : public TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE ASORTIMANA";

    TFormAzAsortiman(db::DataSet& asortiman, db::Connection& konekcija, Prompt& prompt);

    // `mozepopustp` ("da"/"ne") is a check box.
    std::vector<OpisPolja> opisiPolja() const override;
};

} // namespace velmora
