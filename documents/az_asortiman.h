#pragma once
// The assortment catalogue window "AŽURIRANJE ASORTIMANA": the groups that give articles
// and services their VAT rate and group discount.

#include "catalogue/az_tab.h"

namespace velmora::documents {

class TFormAzAsortiman : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE ASORTIMANA";

    TFormAzAsortiman(db::DataSet& asortiman, db::Connection& konekcija, Prompt& prompt);

    // `mozepopustp` ("da"/"ne") is a check box.
    std::vector<catalogue::OpisPolja> opisiPolja() const override;
};

} // namespace velmora::documents
