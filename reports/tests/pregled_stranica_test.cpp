/*
 * Checks TForm10's zoom steps and their limits, paging from the first to the last page, and the
 * picture measures it derives for a window width and zoom level.
 */
#include "reports/pregled_stranica.h"

#include <gtest/gtest.h>

namespace {

using velmora::reports::TForm10;

// Zoom starts at 180 and moves in steps of 40 between 60 and 220. A step past either end returns
// false, meaning nothing needs redrawing, and leaves the zoom where it was.
TEST(PregledStranica, ZoomUKoracimaIzmedjuKrajeva) {
    TForm10 p(5);
    EXPECT_EQ(p.zoom(), 180);
    struct Korak {
        bool plus;
        int zoom;
        bool crtaj;
    } koraci[] = {{true, 220, true},  {true, 220, false}, {false, 180, true}, {false, 140, true},
                  {false, 100, true}, {false, 60, true},  {false, 60, false}, {true, 100, true}};
    for (const auto& k : koraci) {
        EXPECT_EQ(k.plus ? p.zoomPlus() : p.zoomMinus(), k.crtaj) << k.zoom;
        EXPECT_EQ(p.zoom(), k.zoom);
    }
    EXPECT_EQ(p.tekstZooma(), "100%");
}

TEST(PregledStranica, StraneOdPrveDoZadnje) {
    TForm10 p(3);
    EXPECT_FALSE(p.prethodnaOmogucena());
    EXPECT_FALSE(p.prethodna());
    EXPECT_TRUE(p.sljedeca());
    EXPECT_TRUE(p.sljedeca());
    EXPECT_EQ(p.strana(), 3);
    EXPECT_FALSE(p.sljedecaOmogucena());
    EXPECT_FALSE(p.sljedeca());
    // The page number is right-aligned in four characters.
    EXPECT_EQ(p.tekstStrane(), "   3");
    // A document of zero pages is still shown as one page.
    EXPECT_EQ(TForm10(0).brojStrana(), 1);
}

// Each case lowers the zoom one step at a time from 180 to the wanted level, then compares all six
// measures for that window width.
TEST(PregledStranica, MjereSlikeZaSirinuProzora) {
    struct Slucaj {
        int sirinaProzora, zoom;
        int sirina, visina, dpiX, dpiY, h, v;
    } slucajevi[] = {{1000, 180, 900, 1274, 109, 109, 1227, 1718}, {850, 100, 425, 601, 51, 51, 682, 955}};
    for (const auto& s : slucajevi) {
        TForm10 p(1);
        while (p.zoom() > s.zoom)
            p.zoomMinus();
        const auto m = p.mjere(s.sirinaProzora);
        EXPECT_EQ(m.sirina, s.sirina);
        EXPECT_EQ(m.visina, s.visina);
        EXPECT_EQ(m.dpiX, s.dpiX);
        EXPECT_EQ(m.dpiY, s.dpiY);
        EXPECT_EQ(m.horizontalno, s.h);
        EXPECT_EQ(m.vertikalno, s.v);
    }
}

} // namespace
