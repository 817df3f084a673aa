#pragma once
// The colour schemes "siva" and "plava" applied to the application's own palette (the
// desktop's colours are not ours to change here); any other value keeps the palette.

#include <QColor>
#include <QPalette>

#include <optional>
#include <string>

class QApplication;

namespace velmora::ui {

struct SemaBoja {
    QColor lice;              // button face
    QColor meni;              // menu, menu bar, menu highlight
    QColor klizac;            // scroll bar
    QColor naslov;            // active caption
    QColor tekstNaslova;      // caption text
    QColor oznacenTekst;      // highlighted text
};

std::optional<SemaBoja> semaBoja(const std::string& naziv);
QPalette paletaSeme(const QPalette& osnovna, const SemaBoja& sema);
void primijeniSemuBoja(QApplication& application, const std::string& naziv);

} // namespace velmora::ui
