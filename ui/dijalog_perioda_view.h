#pragma once
// The report query dialog "Upit za izvještaj" bound to its logic: the groups the caller left
// visible, the period rules on every change, the partner search (Ctrl+F, the list's item
// "pretraživanje", or a character typed in the list) and the output group.

#include "catalogue/dijalog_perioda.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QButtonGroup;
class QVBoxLayout;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::ui {

class IzborIspisaPanel;

// The partner search shown as the search window over `roditelj`.
catalogue::OtvaracPretrage otvaracPretrage(QWidget* roditelj);

class DijalogPeriodaView : public QDialog {
  public:
    DijalogPeriodaView(catalogue::DijalogPerioda& logika, Prompt& prompt, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void napraviPeriod(QVBoxLayout* layout);
    void napraviListe(QVBoxLayout* layout);
    void napraviOstalo(QVBoxLayout* layout);
    void trazi(const std::string& tekst);
    void osvjezi();
    // Runs a change of the logic and shows the new state.
    void promjena(const std::function<void()>& radnja);

    catalogue::DijalogPerioda& logika_;
    Prompt& prompt_;
    bool puni_ = false;
    QGroupBox* period_ = nullptr;
    QDateEdit* od_ = nullptr;
    QDateEdit* do_ = nullptr;
    QLabel* natpisOd_ = nullptr;
    QLabel* natpisDo_ = nullptr;
    QGroupBox* mjeseci_ = nullptr;
    QSpinBox* odMjeseca_ = nullptr;
    QSpinBox* doMjeseca_ = nullptr;
    QSpinBox* godina_ = nullptr;
    QLabel* natpisGodine_ = nullptr;
    QLabel* natpisDoMjeseca_ = nullptr;
    QCheckBox* citavaGodina_ = nullptr;
    QGroupBox* vrstaDokumenta_ = nullptr;
    QComboBox* vrste_ = nullptr;
    QGroupBox* placanje_ = nullptr;
    QComboBox* placanja_ = nullptr;
    QGroupBox* partner_ = nullptr;
    QComboBox* partneri_ = nullptr;
    QWidget* adresa_ = nullptr;
    QGroupBox* vrijednost_ = nullptr;
    QLineEdit* tekstVrijednosti_ = nullptr;
    QGroupBox* izbor_ = nullptr;
    QButtonGroup* izbori_ = nullptr;
    QGroupBox* pdv_ = nullptr;
    IzborIspisaPanel* ispis_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace velmora::ui
