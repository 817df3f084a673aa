#pragma once
// The windows of the books of incoming invoices on screen: the catalogue window with the
// month navigation, the button to the other book, the check boxes that steer the VAT, the
// supplier's details and the TOTAL box.

#include "ui/az_tab_view.h"

class QCheckBox;
class QTableWidget;

namespace velmora::books {
class TFormAzKUF;
class TFormAzUvKUF;
} // namespace velmora::books

namespace velmora::ui {

class AzKufView : public AzTabView {
  public:
    AzKufView(books::TFormAzKUF& logika, Prompt& prompt, QWidget* parent = nullptr);

  protected:
    void osvjezi() override;
    void osvjeziDodatke() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void osvjeziTotal();

    books::TFormAzKUF& kuf_;
    books::TFormAzUvKUF* uvoz_ = nullptr;
    QPushButton* prethodni_ = nullptr;
    QPushButton* sljedeci_ = nullptr;
    QPushButton* drugiKUF_ = nullptr;
    QLabel* mjesec_ = nullptr;
    QLabel* dobavljac_ = nullptr;
    QCheckBox* odbiti_ = nullptr;
    QCheckBox* dobra_ = nullptr;
    QCheckBox* usluge_ = nullptr;
    QTableWidget* total_ = nullptr;
};

} // namespace velmora::ui
