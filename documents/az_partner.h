#pragma once
// The partner catalogue window "AŽURIRANJE PARTNERA": a new partner's defaults, the
// alternative code that must be unique and is proposed on "@", the choices of the entity
// and of the supplier class, and the identification number when the company requires it
// (`identBrojPartneraObavezan`).

#include "catalogue/az_tab.h"

namespace velmora::documents {

class TFormAzPartner : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE PARTNERA";

    TFormAzPartner(db::DataSet& partneri, db::Connection& konekcija, Prompt& prompt);

    // The global setting `identBrojPartneraObavezan`, told by the window that opens this one.
    void postaviIdentBrojObavezan(bool obavezan) { identBrojObavezan_ = obavezan; }
    bool identBrojObavezan() const { return identBrojObavezan_; }

    std::vector<catalogue::OpisPolja> opisiPolja() const override;
    // "@" in `id2` proposes the next code after what is typed.
    std::optional<std::string> znakUPolju(const std::string& kolona, const std::string& tekst,
                                          char znak) override;
    // Returning also puts the partners back in the order of their names.
    std::string vratiSe() override;

  protected:
    bool provjeri() override;
    void noviRed() override;

  private:
    bool identBrojObavezan_ = false;
};

} // namespace velmora::documents
