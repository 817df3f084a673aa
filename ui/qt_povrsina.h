#pragma once
// A page picture as a drawing surface, for the preview window and the printer: positions in
// inches become pixels at the picture's resolution; text is neither wrapped nor turned.
// Text is drawn in the face the PDF shows for the item's font and measured with the PDF's
// own measure, so the preview lays a page out exactly as the PDF does; bold is the regular
// face outlined by a thin stroke, as in the PDF.

#include "reports/povrsina.h"

class QPainter;

namespace velmora::ui {

class QtPovrsina : public reports::Povrsina {
public:
    // Font sizes follow the picture's resolution, so the page looks the same at every zoom.
    QtPovrsina(QPainter& painter, int dpiX, int dpiY) : painter_(painter), dpiX_(dpiX), dpiY_(dpiY) {}

    bool pdf() const override { return false; }
    void tekst(std::string_view utf8, const reports::StavkaIzvjestaja& font, double x, double y) override;
    double sirinaTeksta(std::string_view utf8, const reports::StavkaIzvjestaja& font) const override;
    double visinaTeksta(const reports::StavkaIzvjestaja& font) const override;
    void linija(double x1, double y1, double x2, double y2) override;
    void pravougaonik(double lijevo, double vrh, double sirina, double visina, std::string_view boja) override;
    void krug(double lx, double ly, double ltox, double ltoy, double pomak, std::string_view boja) override;
    void brojStrane(std::string_view tekst) override;
    bool slika(const std::filesystem::path& fajl, double x, double y, double razmjer) override;

private:
    QPainter& painter_;
    int dpiX_, dpiY_;
};

} // namespace velmora::ui
