#pragma once
// The window scale factor: a window drawn for one factor is rescaled to another, back by
// the old percentage and then by the new one (font and size, percentages rounded).

class QWidget;

namespace velmora::ui {

void skalirajProzor(QWidget& prozor, double stari, double novi);

} // namespace velmora::ui
