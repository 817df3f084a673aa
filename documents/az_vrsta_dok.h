#pragma once
// "AŽURIRANJE VRSTA DOKUMENATA": the document kinds, each incoming, outgoing or internal.

#include "catalogue/az_tab.h"

namespace velmora {

class TFormAzVrstaDok : public TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE VRSTA DOKUMENATA";

    TFormAzVrstaDok(db::DataSet& vrste, db::Connection& konekcija, Prompt& prompt);
    std::vector<OpisPolja> opisiPolja() const override;

  protected:
    void noviRed() override;
};

} // namespace velmora
