#pragma once
// The "FISKALNI DNEVNIK" window on screen: the journal's entries in a table, the current
// entry's request and answer below, "samo neizvjesni" and "Osvježi".

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QTableWidget;

namespace velmora::fiscal {
class PregledFiskalnogDnevnika;
} // namespace velmora::fiscal

namespace velmora::ui {

class FiskalniDnevnikView : public QDialog {
  public:
    explicit FiskalniDnevnikView(fiscal::PregledFiskalnogDnevnika& logika, QWidget* parent = nullptr);

  private:
    void napuni();
    void prikaziTekuci();

    fiscal::PregledFiskalnogDnevnika& logika_;
    QTableWidget* tabela_ = nullptr;
    QCheckBox* samoNeizvjesni_ = nullptr;
    QPlainTextEdit* zahtjev_ = nullptr;
    QPlainTextEdit* odgovor_ = nullptr;
};

} // namespace velmora::ui
