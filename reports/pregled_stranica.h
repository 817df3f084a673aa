#pragma once
// The logic of the preview window "PREGLED DOKUMENTA PRIJE ŠTAMPANJA" (TForm10): the page
// shown, the zoom in steps of 40 between 60 and 220 percent, and the size and resolution of
// the page picture for the width of the window.

#include <string>

namespace velmora::reports {

class TForm10 {
public:
    explicit TForm10(int brojStrana) : brojStrana_(brojStrana < 1 ? 1 : brojStrana) {}

    int strana() const { return strana_; }
    int zoom() const { return zoom_; }
    int brojStrana() const { return brojStrana_; }
    bool prethodnaOmogucena() const { return strana_ > 1; }
    bool sljedecaOmogucena() const { return strana_ < brojStrana_; }

    // Each answers whether the page must be drawn again. A zoom step past either end stops
    // at that end without a new drawing.
    bool prethodna();
    bool sljedeca();
    bool zoomMinus();
    bool zoomPlus();

    struct Mjere {
        int sirina = 0, visina = 0; // the page picture in pixels
        int dpiX = 0, dpiY = 0;
        int horizontalno = 0, vertikalno = 0; // scroll ranges
    };
    Mjere mjere(int sirinaProzora) const;

    std::string tekstStrane() const; // "%4d"
    std::string tekstZooma() const;  // "180%"

private:
    int brojStrana_;
    int strana_ = 1;
    int zoom_ = 180;
};

} // namespace velmora::reports
