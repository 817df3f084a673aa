#pragma once
// The pick list "IZABERITE" bound to its logic: a read-only grid of the prepared data set;
// a double click or Enter on a row closes it with OK, Esc without a choice.

#include <QDialog>

class QTableWidget;

namespace velmora {
namespace db {
class DataSet;
}
} // namespace velmora

namespace velmora::catalogue {
class IzborIzListe;
} // namespace velmora::catalogue

namespace velmora::ui {

// A read-only grid of every row of the data set, with the column names as headings. The
// data set is left on its first row.
void napuniMrezu(QTableWidget& mreza, db::DataSet& podaci);

class IzborIzListeView : public QDialog {
  public:
    IzborIzListeView(catalogue::IzborIzListe& logika, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void izaberi(int red);

    catalogue::IzborIzListe& logika_;
    QTableWidget* mreza_ = nullptr;
};

} // namespace velmora::ui
