/*
 * Holds the preview window's state. The page moves only while the enabled checks allow it, so it
 * stays between 1 and the page count. The zoom moves in steps of 40 and is clamped to 60–220.
 * mjere derives the picture size, resolution and scroll ranges from the window width and the
 * current zoom.
 */
#include "reports/pregled_stranica.h"

#include "reports/pdf/page_size.h"

#include <cmath>

namespace velmora::reports {
namespace {

int zaokruzen(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

bool TForm10::prethodna() {
    if (!prethodnaOmogucena()) return false;
    --strana_;
    return true;
}

bool TForm10::sljedeca() {
    if (!sljedecaOmogucena()) return false;
    ++strana_;
    return true;
}

bool TForm10::zoomMinus() {
    zoom_ -= 40;
    // From 100 the zoom goes to 60 and the answer is true. From 60 it would reach 20, so it is set
    // back to 60 and the answer is false.
    if (zoom_ >= 60) return true;
    zoom_ = 60;
    return false;
}

bool TForm10::zoomPlus() {
    zoom_ += 40;
    if (zoom_ <= 220) return true;
    zoom_ = 220;
    return false;
}

TForm10::Mjere TForm10::mjere(int sirinaProzora) const {
    Mjere m;
    // The width is half the window width at the zoom: a window of 1000 at 180% gives 1800, then
    // 900 pixels.
    m.sirina = zaokruzen(sirinaProzora * zoom_ / 100.0) / 2;
    m.visina = zaokruzen(m.sirina * pdf::kPageHeightInches / pdf::kPageWidthInches);
    m.dpiX = zaokruzen(m.sirina / pdf::kPageWidthInches);
    m.dpiY = zaokruzen(m.visina / pdf::kPageHeightInches);
    // The scroll ranges grow linearly with the zoom and reach 1500 and 2100 at 220%. At 180% they
    // are 1227 and 1718.
    m.horizontalno = zaokruzen(zoom_ * 1500 / 220.0);
    m.vertikalno = zaokruzen(zoom_ * 2100 / 220.0);
    return m;
}

std::string TForm10::tekstStrane() const {
    std::string t = std::to_string(strana_);
    // The number is padded on the left to four places: 7 gives "   7". Longer numbers are left
    // unpadded.
    return std::string(t.size() < 4 ? 4 - t.size() : 0, ' ') + t;
}

std::string TForm10::tekstZooma() const {
    return std::to_string(zoom_) + "%";
}

} // namespace velmora::reports
