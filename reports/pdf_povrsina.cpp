/*
 * Implements the Povrsina drawing surface over the TMyPDF writer. Text width and height come from
 * the same measure as the fonts the PDF draws, converted from points to inches. Drawing calls turn
 * the engine's top-down inch positions into writer calls, adding the page rotation when the page
 * is laid in landscape.
 */
#include "reports/pdf_povrsina.h"

#include "reports/pdf/cp1250.h"
#include "reports/pdf/my_pdf.h"
#include "reports/pdf/text_measure.h"

#include <cmath>

namespace velmora::reports {
namespace {

// The writer keeps the underline length in the units of the screen measure it was made for.
constexpr double kTackeUMjerenje = 1 / 0.768;

int velicina(const StavkaIzvjestaja& f) { return static_cast<int>(f.velfonta); }

const pdf::TextMeasure& mjera(const StavkaIzvjestaja& f) {
    return pdf::MeasureFor(f.imefonta, f.stilfonta.find("fsItalic") != std::string::npos);
}

} // namespace

double PdfPovrsina::sirinaTeksta(std::string_view utf8, const StavkaIzvjestaja& f) const {
    // TextWidth gives points for the Windows-1250 bytes, and dividing by 72 gives inches. Example:
    // five Courier characters at 10 pt give 3000 thousandths, so 30 pt, or 0.4167 in. velicina
    // truncates the size, so 9.5 pt measures as 9.
    return mjera(f).TextWidth(pdf::Utf8ToCp1250(utf8).bytes, velicina(f)) / 72.0;
}

double PdfPovrsina::visinaTeksta(const StavkaIzvjestaja& f) const {
    // Example: Courier's 1133 at 10 pt is 11.33 pt, about 0.157 in.
    return mjera(f).LineHeight() / 1000.0 * velicina(f) / 72.0;
}

void PdfPovrsina::tekst(std::string_view utf8, const StavkaIzvjestaja& f, double x, double y) {
    int ugao = ugaoTeksta_;
    // A rotation in the item's style overrides the surface-wide text angle.
    if (f.stilfonta.find("rot-90") != std::string::npos) ugao = -90;
    else if (f.stilfonta.find("rot90") != std::string::npos) ugao = 90;
    // The width is turned back into points and scaled by kTackeUMjerenje, the unit the writer
    // keeps underline lengths in.
    pisac_.FontStyle.SetStyle(f.stilfonta, f.imefonta, sirinaTeksta(utf8, f) * 72.0 * kTackeUMjerenje);
    pisac_.TextOut(utf8, velicina(f), x, y, rotacija(), ugao, true);
}

void PdfPovrsina::linija(double x1, double y1, double x2, double y2) {
    pisac_.LineInch("crna", true, x1, y1, x2, y2, rotacija(), false, 1);
}

void PdfPovrsina::pravougaonik(double lijevo, double vrh, double sirina, double visina, std::string_view boja) {
    // visinaStrane() − vrh turns the top-down position into the writer's bottom-up one; on a
    // landscape page the height is the portrait width.
    pisac_.Rectangle("crna", boja, lijevo * 72, (visinaStrane() - vrh) * 72, sirina * 72, visina * 72, rotacija(),
                     false, 1);
}

void PdfPovrsina::krug(double lx, double ly, double ltox, double ltoy, double, std::string_view boja) {
    pisac_.Circle("crna", boja, lx * 72, (visinaStrane() - ly) * 72, std::round(72 * ltox), false, 1,
                  std::round(72 * ltoy));
}

void PdfPovrsina::brojStrane(std::string_view tekst) {
    pisac_.FontStyle.SetStyle("", "Courier New", 0);
    // The page number is always Courier New at 7 pt, at fixed inch positions for each orientation.
    if (polozeno_) pisac_.TextOut(tekst, 7, 5.43, 8.1, rotacija(), 0, true);
    else pisac_.TextOut(tekst, 7, 4.2, 10.6, 0, 0, true);
}

} // namespace velmora::reports
