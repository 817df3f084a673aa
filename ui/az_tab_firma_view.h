#pragma once
// The company list on screen: the catalogue window with "Detalji o firmi", "Baze podataka
// firme" and, while a new company is entered, the two boxes of database creation.

#include "ui/az_tab_view.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;

namespace velmora {
class TDM_firma;
} // namespace velmora

namespace velmora::admin {
class TFormAzTabFirma;
} // namespace velmora::admin

namespace velmora::ui {

class AzTabFirmaView : public AzTabView {
  public:
    AzTabFirmaView(admin::TFormAzTabFirma& logika, TDM_firma& dm, Prompt& prompt, QWidget* parent = nullptr);

    // Starts a new company row at once (the selection window's "Nova firma").
    void novaFirma();
    void detaljiOFirmi();
    void bazePodatakaFirme();

  protected:
    void osvjezi() override;

  private:
    admin::TFormAzTabFirma& firme_;
    TDM_firma& dm_;
    QPushButton* detalji_ = nullptr;
    QPushButton* baze_ = nullptr;
    QCheckBox* kreiraj_ = nullptr;
    QCheckBox* preuzmi_ = nullptr;
    QGroupBox* prodaje_ = nullptr; // what a new company sells
    QButtonGroup* izboriProdaje_ = nullptr;
};

// "Ažuriranje firmi-korisnika"; with `novaFirma` the window starts with a new row.
void otvoriSpisakFirmi(TDM_firma& dm, Prompt& prompt, QWidget* roditelj, bool novaFirma = false);

} // namespace velmora::ui
