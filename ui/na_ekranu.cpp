/*
 * Fits windows to the screen's free area, and wraps and measures window content in scroll areas.
 * smjestiNaEkran bounds a wanted size, and bezKlizanja gives the window size at which a scroll
 * area made by klizniOkvir shows all of its content.
 */
#include "ui/na_ekranu.h"

#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace velmora::ui {

void smjestiNaEkran(QWidget& prozor, QSize zeljena) {
    // A window not yet on any screen falls back to the primary screen; with neither, the wanted
    // size is taken unbounded.
    QScreen* ekran = prozor.screen() ? prozor.screen() : QApplication::primaryScreen();
    if (!ekran) {
        prozor.resize(zeljena);
        return;
    }
    // On a free area of 1366 × 728 the bound is 1358 × 690; boundedTo takes the smaller of each
    // dimension separately.
    const QSize slobodno =
        ekran->availableGeometry().size() - QSize(2 * sirinaRuba, visinaNaslovneTrake + 2 * sirinaRuba);
    prozor.resize(zeljena.boundedTo(slobodno));
}

QScrollArea* klizniOkvir(QWidget* sadrzaj, QWidget* roditelj) {
    auto* klizni = new QScrollArea(roditelj);
    klizni->setWidgetResizable(true);
    klizni->setFrameShape(QFrame::NoFrame);
    klizni->setWidget(sadrzaj);
    return klizni;
}

QSize bezKlizanja(const QWidget& prozor, const QScrollArea& klizni) {
    const QWidget* sadrzaj = klizni.widget();
    if (!sadrzaj) return prozor.sizeHint();
    // The scroll area's own hint is cut to a few lines; the content's is what it needs.
    return prozor.sizeHint() - klizni.sizeHint() + sadrzaj->sizeHint() +
           QSize(klizni.verticalScrollBar()->sizeHint().width(), 0);
}

} // namespace velmora::ui
