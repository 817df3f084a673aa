#pragma once
// The search window "Pretraživanje" bound to its logic: the key and manner radio groups,
// the text box and the result list; closing with "odaberi" accepts the current row.

#include "catalogue/pretraga.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QTableWidget;

namespace velmora::ui {

class PretragaView : public QDialog {
  public:
    PretragaView(catalogue::TFPretraga& logika, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void napuniListu();

    catalogue::TFPretraga& logika_;
    QLineEdit* tekst_ = nullptr;
    QTableWidget* lista_ = nullptr;
};

} // namespace velmora::ui
