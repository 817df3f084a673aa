#pragma once
// The "PREGLED GLOBALNIH PARAMETARA" window on screen.

#include <QDialog>
#include <string_view>

class QCheckBox;
class QLabel;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::shell {
class TFGlobPar;
} // namespace velmora::shell

namespace velmora::ui {

class GlobalniParametriView : public QDialog {
  public:
    GlobalniParametriView(shell::TFGlobPar& logika, Prompt& prompt, QWidget* parent = nullptr);

  private:
    // The check box of a yes/no setting of the window, bound to its value.
    QCheckBox* kucica(QWidget* roditelj, std::string_view id);
    QWidget* koeficijent();
    QWidget* sifrarnikArtikala();
    QWidget* alijasi();
    QWidget* semaBoja();
    QWidget* tarsin();
    QWidget* dugmad();

    shell::TFGlobPar& logika_;
    Prompt& prompt_;
};

} // namespace velmora::ui
