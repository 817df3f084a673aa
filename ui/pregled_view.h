#pragma once
// The preview window "PREGLED DOKUMENTA PRIJE ŠTAMPANJA": one page of the loaded report as a
// picture, page and zoom buttons; "Štampaj" closes it with OK.

#include "reports/pregled_stranica.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora::reports {
class TMyRep;
}

namespace velmora::ui {

class PregledView : public QDialog {
public:
    // The report has its keys set and its pages counted.
    PregledView(reports::TMyRep& rep, QWidget* parent = nullptr);

    const reports::TForm10& logika() const { return logika_; }
    const QImage& slika() const { return slika_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void nacrtaj();

    reports::TMyRep& rep_;
    reports::TForm10 logika_;
    QImage slika_;
    QLabel* stranica_ = nullptr;
    QLabel* brojStrane_ = nullptr;
    QLabel* zoom_ = nullptr;
    QScrollArea* okvir_ = nullptr;
    QPushButton* prethodna_ = nullptr;
    QPushButton* sljedeca_ = nullptr;
};

} // namespace velmora::ui
