#pragma once
// The partner catalogue window "AŽURIRANJE PARTNERA": a new partner's defaults, the
// alternative code that must be unique, and the identification number when the company
// requires it (`identBrojPartneraObavezan`).

#include "documents/az_tab.h"

namespace velmora {

class TFormAzPartner : public TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE PARTNERA";

    TFormAzPartner(db::DataSet& partneri, db::Connection& konekcija, Prompt& prompt);

    // The global setting `identBrojPartneraObavezan`, told by the window that opens this one.
    void postaviIdentBrojObavezan(bool obavezan) { identBrojObavezan_ = obavezan; }
    bool identBrojObavezan() const { return identBrojObavezan_; }

  protected:
    bool provjeri() override;
    void noviRed() override;

  private:
    bool identBrojObavezan_ = false;
};

} // namespace velmora
