#pragma once
// The windows of the books of incoming invoices on screen: the catalogue window with the
// month navigation, the button to the other book, the check boxes that steer the VAT, the
// supplier's details and the TOTAL box.

#include "ui/az_tab_view.h"

class QCheckBox;
class QLineEdit;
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
    bool eventFilter(QObject* objekat, QEvent* dogadjaj) override;

  private:
    void osvjeziTotal();
    // A double click or Enter in the list: the row is chosen and the window closes with OK.
    void izaberi();
    // The supplier's identification or tax number typed into its box.
    void promijeniBroj(const std::string& kolona, QLineEdit* polje);

    books::TFormAzKUF& kuf_;
    books::TFormAzUvKUF* uvoz_ = nullptr;
    QPushButton* prethodni_ = nullptr;
    QPushButton* sljedeci_ = nullptr;
    QPushButton* drugiKUF_ = nullptr;
    QLabel* mjesec_ = nullptr;
    QLabel* dobavljac_ = nullptr;
    QLineEdit* identbroj_ = nullptr;
    QLineEdit* porbroj_ = nullptr;
    QCheckBox* odbiti_ = nullptr;
    QCheckBox* dobra_ = nullptr;
    QCheckBox* usluge_ = nullptr;
    QTableWidget* total_ = nullptr;
};

} // namespace velmora::ui
