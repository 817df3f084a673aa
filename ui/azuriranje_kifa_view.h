#pragma once
// The KIF window on screen: the catalogue window with the month navigation, the TOTAL box,
// the filter box and editor, the list print and the two KIF prints; the field rules run when
// their boxes are left.

#include "ui/az_tab_view.h"

#include <functional>

class QLabel;

namespace velmora::books {
class TFormAzKIFretro;
} // namespace velmora::books

namespace velmora::ui {

class AzuriranjeKIFaView : public AzTabView {
  public:
    // `kifV1` and `kif` run the menu prints of the same names.
    AzuriranjeKIFaView(books::TFormAzKIFretro& logika, Prompt& prompt, std::function<void()> kifV1,
                       std::function<void()> kif, QWidget* parent = nullptr);

    // "Postavi filter": the name/value editor; true when "PRIMIJENI" applied a filter.
    bool postaviFilter();

  protected:
    void osvjezi() override;

  private:
    // `pravilo` answers false when it refused the value: the focus stays in the box.
    void naIzlazu(const char* kolona, const std::function<bool()>& pravilo);

    books::TFormAzKIFretro& kif_;
    QLabel* mjesec_ = nullptr;
    QLabel* filter_ = nullptr;
    QLabel* ukupno_[3] = {nullptr, nullptr, nullptr};
    QPushButton* prethodni_ = nullptr;
    QPushButton* sljedeci_ = nullptr;
};

} // namespace velmora::ui
