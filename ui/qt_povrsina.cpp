#include "ui/qt_povrsina.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace velmora::ui {
namespace {

QString q(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

QColor boja(std::string_view ime) {
    if (ime == "nema") return Qt::white;
    if (ime == "plava") return Qt::blue;
    if (ime == "žuta") return Qt::yellow;
    if (ime == "crvena") return Qt::red;
    if (ime == "crna") return Qt::black;
    if (ime == "siva") return QColor(0x80, 0x80, 0x80);
    return QColor(0xC0, 0xC0, 0xC0);
}

} // namespace

void QtPovrsina::postaviFont(const reports::StavkaIzvjestaja& f) const {
    QFont font(q(f.imefonta));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(static_cast<int>(f.velfonta) * dpiY_ / 72.0))));
    font.setBold(f.stilfonta.find("fsBold") != std::string::npos);
    font.setItalic(f.stilfonta.find("fsItalic") != std::string::npos);
    font.setUnderline(f.stilfonta.find("fsUnderline") != std::string::npos);
    painter_.setFont(font);
}

void QtPovrsina::tekst(std::string_view utf8, const reports::StavkaIzvjestaja& f, double x, double y) {
    postaviFont(f);
    painter_.setPen(Qt::black);
    // The position is the top of the text cell, as the page's other surfaces place it.
    painter_.drawText(QPointF(x * dpiX_, y * dpiY_ + QFontMetricsF(painter_.font()).ascent()), q(utf8));
}

double QtPovrsina::sirinaTeksta(std::string_view utf8, const reports::StavkaIzvjestaja& f) const {
    postaviFont(f);
    return QFontMetricsF(painter_.font()).horizontalAdvance(q(utf8)) / dpiX_;
}

double QtPovrsina::visinaTeksta(const reports::StavkaIzvjestaja& f) const {
    postaviFont(f);
    return QFontMetricsF(painter_.font()).height() / dpiY_;
}

void QtPovrsina::linija(double x1, double y1, double x2, double y2) {
    painter_.setPen(QPen(Qt::black, 1));
    painter_.drawLine(QPointF(x1 * dpiX_, y1 * dpiY_), QPointF(x2 * dpiX_, y2 * dpiY_));
}

void QtPovrsina::pravougaonik(double lijevo, double vrh, double sirina, double visina, std::string_view ime) {
    painter_.setPen(QPen(Qt::black, 3));
    painter_.setBrush(boja(ime));
    painter_.drawRect(QRectF(lijevo * dpiX_, vrh * dpiY_, sirina * dpiX_, visina * dpiY_));
}

void QtPovrsina::krug(double lx, double ly, double ltox, double ltoy, double pomak, std::string_view ime) {
    painter_.setPen(QPen(Qt::black, 3));
    painter_.setBrush(boja(ime));
    // Rounded by half the box's width and height: an ellipse inside the box.
    const QRectF okvir = QRectF(QPointF(lx * dpiX_, ly * dpiY_), QPointF(ltox * dpiX_, (ltoy + pomak) * dpiY_)).normalized();
    painter_.drawRoundedRect(okvir, 50, 50, Qt::RelativeSize);
}

bool QtPovrsina::slika(const std::filesystem::path& fajl, double x, double y, double razmjer) {
    const QImage slika(QString::fromStdString(fajl.string()));
    if (slika.isNull()) return false;
    // A picture's own size is its size on a screen of 96 pixels per inch.
    constexpr double ekran = 96.0;
    const double sirina = slika.width() / ekran * razmjer, visina = slika.height() / ekran * razmjer;
    painter_.drawImage(QRectF(x * dpiX_, y * dpiY_, sirina * dpiX_, visina * dpiY_), slika);
    return true;
}

void QtPovrsina::brojStrane(std::string_view broj) {
    reports::StavkaIzvjestaja f;
    f.imefonta = "Courier New";
    f.velfonta = 7;
    f.stilfonta = "fsItalic";
    tekst(broj, f, 4, 10.6);
}

} // namespace velmora::ui
