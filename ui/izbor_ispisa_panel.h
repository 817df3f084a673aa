#pragma once
// The output group of the report dialogs bound to its logic: "ispis u PDF formatu" and the
// radio group "vrsta ispisa na štampaču" with "windows" and "dos".

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace velmora::catalogue {
class IzborIspisa;
} // namespace velmora::catalogue

namespace velmora::ui {

class IzborIspisaPanel : public QWidget {
  public:
    IzborIspisaPanel(catalogue::IzborIspisa& logika, QWidget* parent = nullptr);
    // Shows the logic's state (after a caller changed it).
    void osvjezi();

  private:
    catalogue::IzborIspisa& logika_;
    QCheckBox* pdf_ = nullptr;
    QGroupBox* vrsta_ = nullptr;
    QRadioButton* windows_ = nullptr;
    QRadioButton* dos_ = nullptr;
    bool puni_ = false;
};

} // namespace velmora::ui
