#pragma once
// The open-items window "OTVORENE STAVKE" bound to its logic: the settings, "Generiši
// pregled", the grid of balances and the statement of open items for the current row
// (button or the grid's pop-up item).

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QButtonGroup;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::catalogue {
class TFPretraga;
} // namespace velmora::catalogue

namespace velmora::documents {
class OtvoreneStavke;
} // namespace velmora::documents

namespace velmora::ui {

class OtvoreneStavkeView : public QDialog {
  public:
    // `stampaj` prints the statement for the logic's current row; `otvori` shows the partner
    // search window (by default the search dialog over this window).
    OtvoreneStavkeView(documents::OtvoreneStavke& logika, Prompt& prompt, std::function<void()> stampaj,
                       QWidget* parent = nullptr, std::function<bool(catalogue::TFPretraga&)> otvori = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void traziPartnera();
    void preuzmiPostavke();
    void generisi();
    void popuniMrezu();
    void stampaj();

    documents::OtvoreneStavke& logika_;
    Prompt& prompt_;
    std::function<void()> stampaj_;
    std::function<bool(catalogue::TFPretraga&)> otvori_;
    QDateEdit* datum_ = nullptr;
    QComboBox* partner_ = nullptr;
    QButtonGroup* prikaz_ = nullptr;
    QLineEdit* tolerancija_ = nullptr;
    QLineEdit* konta_ = nullptr;
    QLineEdit* brojDana_ = nullptr;
    QCheckBox* vanRoka_ = nullptr;
    QTableWidget* mreza_ = nullptr;
    QLabel* brojPartnera_ = nullptr;
};

// An amount as the grid shows it: thousands separated by commas, two decimals, never cut.
QString iznosSaZarezima(double iznos);

} // namespace velmora::ui
