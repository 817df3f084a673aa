#pragma once
// The date-range dialog "Postavite izvještajne uslove:" bound to its logic.

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QSpinBox;

namespace velmora::catalogue {
class UpitDatuma;
} // namespace velmora::catalogue

namespace velmora::ui {

class UpitDatumaView : public QDialog {
  public:
    UpitDatumaView(catalogue::UpitDatuma& logika, QWidget* parent = nullptr);

  private:
    void osvjezi();

    catalogue::UpitDatuma& logika_;
    QDateEdit* od_ = nullptr;
    QDateEdit* do_ = nullptr;
    QSpinBox* mjesec_ = nullptr;
    QCheckBox* uzmiMjesec_ = nullptr;
    bool puni_ = false;
};

} // namespace velmora::ui
