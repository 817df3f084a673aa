#pragma once
// The "PREGLED GLOBALNIH PARAMETARA" window on screen.

#include <QDialog>

class QLabel;

namespace velmora {
class Prompt;
class TFGlobPar;
} // namespace velmora

namespace velmora::ui {

class GlobalniParametriView : public QDialog {
  public:
    GlobalniParametriView(TFGlobPar& logika, Prompt& prompt, QWidget* parent = nullptr);

  private:
    QWidget* koeficijent();
    QWidget* sifrarnikArtikala();
    QWidget* alijasi();
    QWidget* semaBoja();
    QWidget* tarsin();
    QWidget* dugmad();

    TFGlobPar& logika_;
    Prompt& prompt_;
};

} // namespace velmora::ui
