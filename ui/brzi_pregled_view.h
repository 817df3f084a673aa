#pragma once
// The quick view "PREGLED:" bound to its logic: the rows of the data set, the marked-off
// rows grey on silver in bold, a double click toggling the mark when marking is on.

#include <QDialog>

class QTableWidget;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::catalogue {
class BrziPregled;
} // namespace velmora::catalogue

namespace velmora::ui {

class BrziPregledView : public QDialog {
  public:
    BrziPregledView(catalogue::BrziPregled& logika, Prompt& prompt, QWidget* parent = nullptr);

  private:
    void napuni();

    catalogue::BrziPregled& logika_;
    Prompt& prompt_;
    QTableWidget* mreza_ = nullptr;
};

} // namespace velmora::ui
