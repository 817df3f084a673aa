#pragma once
// "Narudžbe akciznih markica": the register of excise stamp orders, receipts and issues. A new
// row starts with the date and order number of the register's last row; the stamp type is
// chosen by its description.

#include "catalogue/az_tab.h"

namespace velmora::books {

class TFormAzAkMar : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "Narudžbe akciznih markica";

    TFormAzAkMar(db::DataSet& akmar, db::Connection& konekcija, Prompt& prompt);

    void FormShow() override;
    void dodaj() override;
    std::vector<catalogue::OpisPolja> opisiPolja() const override;

  private:
    void procitajTipove();

    std::vector<std::pair<std::string, std::string>> tipovi_; // description, id
};

} // namespace velmora::books
