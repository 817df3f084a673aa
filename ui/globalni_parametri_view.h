#pragma once
// The "PREGLED GLOBALNIH PARAMETARA" window on screen.

#include <QDialog>

class QLabel;

namespace velmora {
class Prompt;
class TFGlobPar;
} // namespace velmora

namespace velmora::ui {

// Rescales a window drawn for one scale factor to another: back by the old percentage,
// then by the new one (font and size).
void skalirajProzor(QWidget& prozor, double stari, double novi);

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
