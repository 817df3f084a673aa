/*
 * Rescales a window's font and size by the ratio of two scale factors, each rounded to a whole
 * percentage first.
 */
#include "ui/window_scaling.h"

#include <QWidget>

#include <cmath>

namespace velmora::ui {

void skalirajProzor(QWidget& prozor, double stari, double novi) {
    // For example, going from 1.25 to 1.5 gives 150 / 125 = 1.2.
    const double omjer =
        static_cast<double>(std::lround(novi * 100)) / static_cast<double>(std::lround(stari * 100));
    QFont font = prozor.font();
    font.setPointSizeF(font.pointSizeF() * omjer);
    prozor.setFont(font);
    prozor.resize(prozor.size() * omjer);
}

} // namespace velmora::ui
