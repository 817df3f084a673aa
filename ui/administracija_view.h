#pragma once
// The "ADMINISTRACIJA" window on screen.

#include <QDialog>

class QPlainTextEdit;

namespace velmora {
class TDataModule1;
class TDMlokalni;
} // namespace velmora

namespace velmora::ui {

class QtPrompt;

class AdministracijaView : public QDialog {
  public:
    AdministracijaView(TDataModule1& dm1, TDMlokalni& dmLokalni, QtPrompt& prompt, double faktor,
                       QWidget* parent = nullptr);
};

} // namespace velmora::ui
