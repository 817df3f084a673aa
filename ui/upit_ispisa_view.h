#pragma once
// The reduced report query dialog "Upit za izvještaj" bound to its logic: the output group
// and, after setZaSPRSDT, the six amounts.

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::catalogue {
class UpitIspisa;
} // namespace velmora::catalogue

namespace velmora::ui {

class IzborIspisaPanel;

class UpitIspisaView : public QDialog {
  public:
    UpitIspisaView(catalogue::UpitIspisa& logika, Prompt& prompt, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    catalogue::UpitIspisa& logika_;
    Prompt& prompt_;
    IzborIspisaPanel* ispis_ = nullptr;
    QGroupBox* iznosi_ = nullptr;
    std::array<QLineEdit*, 6> polja_{};
};

} // namespace velmora::ui
