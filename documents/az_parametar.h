#pragma once
// "AŽURIRANJE  PARAMETARA": the company settings as rows, and "kopiraj stavku u sve firme",
// which copies the current setting into every other company's prodaja database while a
// progress panel covers the window.

#include "catalogue/az_tab.h"

namespace velmora {
class TDataModule1;
} // namespace velmora

namespace velmora::documents {

class TFormAzParametar : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE  PARAMETARA";

    TFormAzParametar(db::DataSet& parametri, TDataModule1& dm1, Prompt& prompt);

    std::vector<catalogue::KomandaProzora> komande() override;
    // The setting's name is the key and is typed with a new setting.
    std::vector<catalogue::OpisPolja> opisiPolja() const override;
    void postaviPanelNapretka(ProgressPanel& panel) override { panel_ = &panel; }

    // Answers false when there is no current setting or the question was declined.
    bool kopirajUSveFirme();

  protected:
    bool provjeri() override;

  private:
    TDataModule1& dm1_;
    ProgressPanel* panel_ = nullptr;
};

} // namespace velmora::documents
