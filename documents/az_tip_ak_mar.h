#pragma once
// "Ažuriranje tipova akciznih markica": the excise stamp types that articles refer to.

#include "catalogue/az_tab.h"

namespace velmora::documents {

class TFormAzTipAkMar : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "Ažuriranje tipova akciznih markica";

    TFormAzTipAkMar(db::DataSet& tipovi, db::Connection& konekcija, Prompt& prompt)
        : catalogue::TFormAzTab(tipovi, konekcija, prompt, naslovProzora) {
        postaviPrvoPolje("opis");
    }

    std::vector<catalogue::OpisPolja> opisiPolja() const override {
        return {{"opis", "opis tipa markice", {}}};
    }
};

} // namespace velmora::documents
