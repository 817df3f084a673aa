/*
 * Looks up a named scheme of six colours and lays it over a copy of the current palette. Any name
 * other than "siva" or "plava" yields nothing, so primijeniSemuBoja leaves the application's
 * palette unchanged.
 */
#include "ui/colour_scheme.h"

#include <QApplication>

namespace velmora::ui {

namespace {
// The stored values are written blue-green-red.
QColor bgr(unsigned value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
} // namespace

// Names are matched exactly. The two schemes differ only in the button face and the active caption
// colours.
std::optional<SemaBoja> semaBoja(const std::string& naziv) {
    if (naziv == "siva")
        return SemaBoja{bgr(0xE0E0E0), bgr(0xF0FBFF), bgr(0xDAE5E9), bgr(0x350909), bgr(0x7ADFDF), bgr(0xAAFFFF)};
    if (naziv == "plava")
        return SemaBoja{bgr(0xFFD4B9), bgr(0xF0FBFF), bgr(0xDAE5E9), bgr(0x093509), bgr(0x7ADFDF), bgr(0xAAFFFF)};
    return std::nullopt;
}

// Only these six roles are changed; every other role keeps the value from osnovna.
QPalette paletaSeme(const QPalette& osnovna, const SemaBoja& sema) {
    QPalette palette = osnovna;
    palette.setColor(QPalette::Button, sema.lice);
    palette.setColor(QPalette::Window, sema.meni);
    palette.setColor(QPalette::Highlight, sema.naslov);
    palette.setColor(QPalette::HighlightedText, sema.oznacenTekst);
    palette.setColor(QPalette::Mid, sema.klizac);
    palette.setColor(QPalette::ToolTipBase, sema.tekstNaslova);
    return palette;
}

void primijeniSemuBoja(QApplication& application, const std::string& naziv) {
    if (auto sema = semaBoja(naziv)) application.setPalette(paletaSeme(application.palette(), *sema));
}

} // namespace velmora::ui
