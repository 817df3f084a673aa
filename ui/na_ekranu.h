#pragma once
// Windows sized for the screen they open on: a laptop of 1366 × 768 less its desktop panel
// must show every window whole, its buttons included.

#include <QSize>

class QScrollArea;
class QWidget;

namespace velmora::ui {

// What a desktop adds around a window: the title bar above it and a border on each side.
inline constexpr int visinaNaslovneTrake = 30;
inline constexpr int sirinaRuba = 4;

// Resizes `prozor` to `zeljena`, no larger than the screen's free area less the title bar
// and the borders.
void smjestiNaEkran(QWidget& prozor, QSize zeljena);

// A scroll area around `sadrzaj` that scrolls only when the window is too small for it.
QScrollArea* klizniOkvir(QWidget* sadrzaj, QWidget* roditelj);

// The size `prozor` would take with `klizni` showing all of its content without scrolling.
QSize bezKlizanja(const QWidget& prozor, const QScrollArea& klizni);

} // namespace velmora::ui
