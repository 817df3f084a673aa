#pragma once
// The list of stored documents "IZBOR POSTOJEĆEG DOKUMENTA" bound to its logic: the two
// filters with their "izdvoji" boxes, the grid of documents, and the buttons that create a
// complaint or an invoice from the chosen document or print it. A double click or Enter on
// a row closes the list with OK, Esc without a choice.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QTableView;

namespace velmora::documents {
class ListaDokumenata;
} // namespace velmora::documents

namespace velmora::ui {

class QtPrompt;
class ModelListeDokumenata;

class ListaDokumenataView : public QDialog {
  public:
    ListaDokumenataView(documents::ListaDokumenata& logika, QtPrompt& prompt, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void osvjeziMrezu();
    void izaberi();
    void kreiraj(bool (documents::ListaDokumenata::*operacija)());

    documents::ListaDokumenata& logika_;
    QtPrompt& prompt_;
    ModelListeDokumenata* model_ = nullptr;
    QTableView* mreza_ = nullptr;
    QComboBox* vrsta_ = nullptr;
    QComboBox* partner_ = nullptr;
    QCheckBox* izdvojiVrstu_ = nullptr;
    QCheckBox* izdvojiPartnera_ = nullptr;
};

} // namespace velmora::ui
