#pragma once
// The selection window on screen: binds the grid, code field, year list, buttons and
// menu to TFormIzborFirme.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace velmora::shell {
class TFormIzborFirme;
} // namespace velmora::shell

namespace velmora::ui {

class IzborFirmeView : public QDialog {
  public:
    explicit IzborFirmeView(shell::TFormIzborFirme& izbor, QWidget* parent = nullptr);

    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void osvjezi();
    void prikaziGodine();
    void nastavi();
    void napraviMeni(QMenuBar* bar);
    // "Ažuriranje firmi-korisnika", or "Nova firma" which starts a new row in it.
    void spisakFirmi(bool novaFirma);

    shell::TFormIzborFirme& izbor_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* sifra_ = nullptr;
    QComboBox* godina_ = nullptr;
    QLabel* prazno_ = nullptr;
    QPushButton* novaFirma_ = nullptr;
};

} // namespace velmora::ui
