/*
 * Shows a report one page at a time as a rendered image. A TForm10 built from the report's page
 * count tracks the page and the zoom, and TMyRep::CrtajStranu paints the current page onto a
 * QImage through a QtPovrsina. Each page or zoom button asks the logic to move, and the page is
 * redrawn only when the logic answers true. Showing and resizing always redraw, because the page's
 * size follows the viewport width.
 */
#include "ui/pregled_view.h"

#include "reports/my_rep.h"
#include "ui/qt_povrsina.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::ui {

PregledView::PregledView(reports::TMyRep& rep, QWidget* parent)
    : QDialog(parent), rep_(rep), logika_(rep.brojStrana()) {
    setWindowTitle(QStringLiteral("PREGLED DOKUMENTA PRIJE ŠTAMPANJA"));
    auto* dugmad = new QHBoxLayout;
    prethodna_ = new QPushButton(QStringLiteral("prethodna strana <---"));
    sljedeca_ = new QPushButton(QStringLiteral("---> sljedeća strana"));
    auto* manje = new QPushButton(QStringLiteral("zoom -"));
    auto* vise = new QPushButton(QStringLiteral("zoom +"));
    auto* stampaj = new QPushButton(QStringLiteral("Štampaj"));
    auto* zatvori = new QPushButton(QStringLiteral("Zatvori pregled"));
    brojStrane_ = new QLabel;
    zoom_ = new QLabel;
    // The total page count is fixed when the window is built and is never updated afterwards.
    auto* ukupno = new QLabel(QStringLiteral("/ %1").arg(logika_.brojStrana()));
    for (QWidget* w : std::initializer_list<QWidget*>{prethodna_, brojStrane_, ukupno, sljedeca_, manje, zoom_, vise,
                                                      stampaj, zatvori})
        dugmad->addWidget(w);
    stranica_ = new QLabel;
    okvir_ = new QScrollArea;
    okvir_->setWidget(stranica_);
    auto* raspored = new QVBoxLayout(this);
    raspored->addLayout(dugmad);
    raspored->addWidget(okvir_);
    // Skips the repaint when the logic answers false for a page or zoom step.
    const auto akoTreba = [this](bool crtaj) {
        if (crtaj) nacrtaj();
    };
    connect(prethodna_, &QPushButton::clicked, this, [this, akoTreba] { akoTreba(logika_.prethodna()); });
    connect(sljedeca_, &QPushButton::clicked, this, [this, akoTreba] { akoTreba(logika_.sljedeca()); });
    connect(manje, &QPushButton::clicked, this, [this, akoTreba] { akoTreba(logika_.zoomMinus()); });
    connect(vise, &QPushButton::clicked, this, [this, akoTreba] { akoTreba(logika_.zoomPlus()); });
    // Štampaj closes with accept and Zatvori with reject; the caller tells the two apart by the
    // dialog's result.
    connect(stampaj, &QPushButton::clicked, this, &QDialog::accept);
    connect(zatvori, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 700);
}

void PregledView::nacrtaj() {
    // The measurements come from the viewport's current width. Each side is clamped to at least 1,
    // so a zero-sized viewport still gives a valid image.
    const auto m = logika_.mjere(okvir_->viewport()->width());
    slika_ = QImage(std::max(m.sirina, 1), std::max(m.visina, 1), QImage::Format_RGB32);
    slika_.fill(Qt::white);
    {
        QPainter painter(&slika_);
        painter.setRenderHint(QPainter::Antialiasing);
        QtPovrsina povrsina(painter, m.dpiX, m.dpiY);
        rep_.CrtajStranu(povrsina, logika_.strana());
    }
    stranica_->setPixmap(QPixmap::fromImage(slika_));
    stranica_->resize(slika_.size());
    brojStrane_->setText(QString::fromStdString(logika_.tekstStrane()));
    zoom_->setText(QString::fromStdString(logika_.tekstZooma()));
    // The page buttons' enabled state is re-read on every draw, so it follows each page move.
    prethodna_->setEnabled(logika_.prethodnaOmogucena());
    sljedeca_->setEnabled(logika_.sljedecaOmogucena());
}

void PregledView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    nacrtaj();
}

void PregledView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    nacrtaj();
}

} // namespace velmora::ui
