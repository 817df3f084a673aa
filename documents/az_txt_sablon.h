#pragma once
// "AŽURIRANJE ŠABLONA TEKSTA": the remark templates of documents, with hints on the
// placeholders a template may hold and on how its document kinds are written.

#include "catalogue/az_tab.h"

namespace velmora::documents {

class TFormAzTxtSablon : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE ŠABLONA TEKSTA";

    TFormAzTxtSablon(db::DataSet& sabloni, db::Connection& konekcija, Prompt& prompt);
    std::vector<std::string> napomene() const override;
};

} // namespace velmora::documents
