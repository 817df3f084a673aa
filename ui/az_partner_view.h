#pragma once
// The partner window on screen: the catalogue window with the button "mjesta isporuke i
// veza sa artiklima", which puts the partner grid aside for the current partner's delivery
// places and article links, each in its own box, until "osnovni podaci".

#include "ui/az_tab_view.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmora::documents {
class StavkePartnera;
class TFormAzPartner1;
} // namespace velmora::documents

namespace velmora::ui {

class AzPartnerView : public AzTabView {
  public:
    AzPartnerView(documents::TFormAzPartner1& logika, Prompt& prompt, QWidget* parent = nullptr);

  protected:
    void osvjezi() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // One box: its rows, the fields of the row being entered and the four buttons.
    struct Okvir {
        documents::StavkePartnera* stavke = nullptr;
        QGroupBox* okvir = nullptr;
        QTableWidget* mreza = nullptr;
        QWidget* polja = nullptr;
        QWidget* prvoPolje = nullptr;
        QPushButton* dodaj = nullptr;
        QPushButton* ispravi = nullptr;
        QPushButton* potvrdi = nullptr;
        QPushButton* otkazi = nullptr;
        std::function<QStringList()> celije; // the grid's cells of the current row
        std::function<void()> prikaziRed;    // the current row into the fields
        std::function<void()> potvrdiRed;    // the fields into the row, and post it
    };

    QWidget* napraviDetalje();
    void napraviOkvir(Okvir& okvir, documents::StavkePartnera& stavke, const QStringList& kolone,
                      QWidget* polja);
    void osvjeziOkvir(Okvir& okvir, bool drugiUUnosu);
    void prikaziDetalje(bool prikazi);

    documents::TFormAzPartner1& partneri_;
    QPushButton* mjestaIVeze_ = nullptr;
    QPushButton* osnovniPodaci_ = nullptr;
    QWidget* detalji_ = nullptr;
    Okvir mjesta_, veze_;
    QLineEdit* mjesto_ = nullptr;
    QComboBox* artikal_ = nullptr;
    QLabel* vpCijena_ = nullptr;
    QLineEdit* cijenabp_ = nullptr;
    QLineEdit* rabat_ = nullptr;
    bool puni_ = false;
};

} // namespace velmora::ui
