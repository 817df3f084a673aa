#pragma once
// The document layout chooser of printing, shown as the pick list "IZABERITE" over the
// layouts, scaled by the window scale factor when it is not 1; a dialog opens centred on
// its parent.

#include "reports/izbor_izgleda.h"

class QWidget;

namespace velmora::ui {

class QtLayoutChooser : public reports::IzborIzgleda {
  public:
    QtLayoutChooser(double faktor, QWidget* roditelj) : faktor_(faktor), roditelj_(roditelj) {}
    bool izaberi(db::DataSet& izgledi, const std::string& poruka) override;

  private:
    double faktor_ = 1.0;
    QWidget* roditelj_ = nullptr;
};

} // namespace velmora::ui
