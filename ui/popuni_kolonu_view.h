#pragma once
// The window "Traži i/ili zamijeni vrijednost u koloni": the pair of boxes for the column's
// kind, the manner of the change and "IZVRŠI PROMJENU" / "ODUSTANI", bound to its logic.

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::catalogue {
class TFFillAndReplace;
} // namespace velmora::catalogue

namespace velmora::ui {

class PopuniKolonuView : public QDialog {
  public:
    PopuniKolonuView(catalogue::TFFillAndReplace& logika, Prompt& prompt, QWidget* parent = nullptr);

  private:
    void osvjezi();
    void izvrsi();

    catalogue::TFFillAndReplace& logika_;
    Prompt& prompt_;
    QLabel* natpisTrazi_ = nullptr;
    QLineEdit* trazi_ = nullptr;
    QLabel* natpisZamijeni_ = nullptr;
    QLineEdit* zamijeniSa_ = nullptr;
    QRadioButton* zamijeni_ = nullptr;
    QRadioButton* popuni_ = nullptr;
};

} // namespace velmora::ui
