#pragma once
// The PDF writer as a drawing surface: 72 points per inch, text measured with the metrics
// of the fonts the PDF embeds.

#include "reports/pdf/page_size.h"
#include "reports/povrsina.h"

namespace velmora::pdf {
class TMyPDF;
}

namespace velmora::reports {

class PdfPovrsina : public Povrsina {
  public:
    // `ugaoTeksta` 90 or -90 turns every text; landscape pages have the page rotation 90.
    PdfPovrsina(pdf::TMyPDF& pisac, bool polozeno, int ugaoTeksta)
        : pisac_(pisac), polozeno_(polozeno), ugaoTeksta_(ugaoTeksta) {}

    bool pdf() const override { return true; }
    void tekst(std::string_view utf8, const StavkaIzvjestaja& font, double x, double y) override;
    double sirinaTeksta(std::string_view utf8, const StavkaIzvjestaja& font) const override;
    double visinaTeksta(const StavkaIzvjestaja& font) const override;
    void linija(double x1, double y1, double x2, double y2) override;
    void pravougaonik(double lijevo, double vrh, double sirina, double visina,
                      std::string_view boja) override;
    void krug(double lx, double ly, double ltox, double ltoy, double pomak, std::string_view boja) override;
    void brojStrane(std::string_view tekst) override;

  private:
    int rotacija() const { return polozeno_ ? 90 : 0; }
    double visinaStrane() const { return polozeno_ ? pdf::kPageWidthInches : pdf::kPageHeightInches; }

    pdf::TMyPDF& pisac_;
    bool polozeno_;
    int ugaoTeksta_;
};

} // namespace velmora::reports
