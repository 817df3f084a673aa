#pragma once
// The supplement window "DODATAK UZ PDV PRIJAVU" bound to its logic: the header boxes, the
// period with "-" and "+", "GENERIŠI"/"PROMIJENI", the editable amount boxes of the supplies,
// the purchases and the stock, "specifikacija konta", "štampaj (PDF)", "kreiraj excel-fajl "
// and "otkaži". The print and the workbook take the boxes as they are typed.

#include <QDialog>
#include <array>
#include <utility>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::books {
class TFdPdv;
} // namespace velmora::books

namespace velmora::ui {

class DodatakPDVprijaveView : public QDialog {
  public:
    DodatakPDVprijaveView(books::TFdPdv& logika, Prompt& prompt, QWidget* parent = nullptr);

    // The boxes' texts into the logic, and the logic's into the boxes.
    void preuzmiPolja();
    void prikaziPolja();

  private:
    void osvjeziStanje();
    void generisi();

    books::TFdPdv& logika_;
    Prompt& prompt_;
    QLineEdit *naziv_ = nullptr, *idBroj_ = nullptr, *adresa_ = nullptr, *telefon_ = nullptr;
    QLineEdit *djelatnost_ = nullptr, *pretezna_ = nullptr, *periodOd_ = nullptr, *periodDo_ = nullptr;
    QLineEdit *mjesto_ = nullptr, *datum_ = nullptr, *odgovorno_ = nullptr, *zalihe_ = nullptr;
    std::array<std::pair<QLineEdit*, QLineEdit*>, 10> isporuke_{};
    std::array<std::pair<QLineEdit*, QLineEdit*>, 9> nabavke_{};
    QPushButton *minus_ = nullptr, *plus_ = nullptr, *generisi_ = nullptr;
    QPushButton *stampaj_ = nullptr, *excel_ = nullptr, *specifikacija_ = nullptr;
    QGroupBox *grupaIsporuka_ = nullptr, *grupaNabavki_ = nullptr, *grupaZaliha_ = nullptr;
};

} // namespace velmora::ui
