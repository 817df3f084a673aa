#pragma once
// "Definicije izvještaja" of the administration window on screen: the company's reports in a
// list whose pop-up opens one in the report window, and saves or loads all definitions.
// A double-click opens the report window as well.

#include "reports/spisak_definicija.h"

#include <QDialog>

class QTableWidget;

namespace velmora {
class Prompt;
class TDataModule1;
} // namespace velmora

namespace velmora::ui {

class DefinicijeIzvjestajaView : public QDialog {
  public:
    DefinicijeIzvjestajaView(TDataModule1& dm1, Prompt& prompt, QWidget* parent = nullptr);

  private:
    void napuni();
    void otvori(); // "otvori definiciju izvještaja"

    TDataModule1& dm1_;
    Prompt& prompt_;
    reports::SpisakDefinicija logika_;
    QTableWidget* lista_ = nullptr;
};

} // namespace velmora::ui
