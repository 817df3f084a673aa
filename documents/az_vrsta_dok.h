#pragma once
// "AŽURIRANJE VRSTA DOKUMENATA": the document kinds, each incoming, outgoing or internal.

#include "catalogue/az_tab.h"

namespace velmora::documents {

class TFormAzVrstaDok : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE VRSTA DOKUMENATA";

    TFormAzVrstaDok(db::DataSet& vrste, db::Connection& konekcija, Prompt& prompt);
    std::vector<catalogue::OpisPolja> opisiPolja() const override;

  protected:
    void noviRed() override;
};

} // namespace velmora::documents
