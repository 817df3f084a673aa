#include "ui/qt_povrsina.h"

#include "reports/pdf/cp1250.h"
#include "reports/pdf/text_measure.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <map>
#include <mutex>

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

bool kurziv(const reports::StavkaIzvjestaja& f) { return f.stilfonta.find("fsItalic") != std::string::npos; }
bool podebljan(const reports::StavkaIzvjestaja& f) { return f.stilfonta.find("fsBold") != std::string::npos; }

// The size the PDF writes: whole points.
int velicina(const reports::StavkaIzvjestaja& f) { return static_cast<int>(f.velfonta); }

// The family of the installed file the PDF's glyphs come from, registered with Qt once; the
// name itself when the file cannot be loaded, so the system finds its nearest font.
QString porodica(const reports::StavkaIzvjestaja& f) {
    static std::mutex cuvar;
    static std::map<std::filesystem::path, QString> ucitane;
    const auto fajl = pdf::DrawnFontFile(f.imefonta, kurziv(f));
    const std::lock_guard zakljucano(cuvar);
    auto [mjesto, novo] = ucitane.try_emplace(fajl);
    if (novo) {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(fajl.string()));
        const auto porodice = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        mjesto->second = porodice.isEmpty() ? q(f.imefonta) : porodice.front();
    }
    return mjesto->second;
}

} // namespace

// Text is drawn at a large size under a transform that scales it to the page: glyphs keep
// their unhinted advances at any fraction of a pixel, so a line is as long as the PDF's, and
// a printer still receives text.
void QtPovrsina::tekst(std::string_view utf8, const reports::StavkaIzvjestaja& f, double x, double y) {
    constexpr int kVelicina = 1000;
    QFont font(porodica(f));
    font.setPixelSize(kVelicina);
    font.setItalic(kurziv(f));
    font.setHintingPreference(QFont::PreferNoHinting);
    const double sx = velicina(f) * dpiX_ / 72.0 / kVelicina;
    const double sy = velicina(f) * dpiY_ / 72.0 / kVelicina;
    // The position is the top of the text cell, as the page's other surfaces place it.
    const double osnovnaLinija = y * dpiY_ + QFontMetricsF(font).ascent() * sy;

    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.translate(x * dpiX_, osnovnaLinija);
    painter_.scale(sx, sy);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(0, 0), q(utf8));
    // Bold as the PDF writes it: the regular glyphs outlined half a point wide.
    if (podebljan(f)) {
        QPainterPath obris;
        obris.addText(0, 0, font, q(utf8));
        painter_.strokePath(obris, QPen(Qt::black, 0.5 * kVelicina / velicina(f)));
    }
    painter_.restore();
    if (f.stilfonta.find("fsUnderline") != std::string::npos) {
        const double podvuci = osnovnaLinija + 0.1 * velicina(f) * dpiY_ / 72.0;
        painter_.save();
        painter_.setPen(QPen(Qt::black, std::max(1.0, 0.05 * velicina(f) * dpiY_ / 72.0)));
        painter_.drawLine(QPointF(x * dpiX_, podvuci), QPointF((x + sirinaTeksta(utf8, f)) * dpiX_, podvuci));
        painter_.restore();
    }
}

double QtPovrsina::sirinaTeksta(std::string_view utf8, const reports::StavkaIzvjestaja& f) const {
    return pdf::MeasureFor(f.imefonta, kurziv(f)).TextWidth(pdf::Utf8ToCp1250(utf8).bytes, velicina(f)) / 72.0;
}

double QtPovrsina::visinaTeksta(const reports::StavkaIzvjestaja& f) const {
    return pdf::MeasureFor(f.imefonta, kurziv(f)).LineHeight() / 1000.0 * velicina(f) / 72.0;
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
