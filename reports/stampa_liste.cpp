#include "reports/stampa_liste.h"

#include "reports/pdf/my_pdf.h"

#include <algorithm>

namespace velmora::reports {

namespace {

constexpr double lijevo = 0.4;
constexpr double korak = 0.2;
constexpr double dnoStrane = 9.5;
constexpr double vrhNoveStrane = 0.5;

// Letters, not bytes: a Bosnian letter is two bytes of UTF-8 and one character wide.
std::size_t slova(const std::string& tekst) {
    return static_cast<std::size_t>(std::count_if(
        tekst.begin(), tekst.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

int stampajListu(db::DataSet& podaci, const std::vector<std::string>& kolone, const std::string& naslov,
                 const std::filesystem::path& izlaz) {
    std::vector<double> sirine;
    for (const std::string& kolona : kolone) {
        const auto& opis = podaci.columns();
        const auto it =
            std::find_if(opis.begin(), opis.end(), [&](const db::Column& c) { return c.name == kolona; });
        std::size_t sirina = 10;
        if (it != opis.end() && !it->numeric) {
            sirina = slova(kolona);
            for (podaci.first(); !podaci.eof(); podaci.next())
                sirina = std::max(sirina, slova(podaci.field(kolona).asString()));
        }
        sirine.push_back(static_cast<double>(sirina + 2) / 12.0);
    }

    pdf::TMyPDF pdf = pdf::TMyPDF::Create(false);
    pdf.OutputFile = izlaz;
    pdf.TextOut(naslov, 16, lijevo, 0.4, 0, 0, true);
    pdf.LineInch("crna", true, lijevo, 1.35, 8.1, 1.35, 0, false, 1);
    double y = 1.35;
    int strana = 0;
    for (podaci.first(); !podaci.eof(); podaci.next()) {
        y += korak;
        double x = lijevo;
        for (std::size_t k = 0; k < kolone.size(); ++k) {
            pdf.TextOut(podaci.field(kolone[k]).asString(), 11, x, y, 0, 0, true);
            x += sirine[k];
        }
        if (y > dnoStrane) {
            pdf.NewPage(false);
            pdf.SelectPage(++strana);
            y = vrhNoveStrane;
        }
    }
    pdf.LineInch("crna", true, lijevo, y + 0.15, 8.1, y + 0.15, 0, false, 1);
    pdf.SaveDocument();
    return pdf.PageCount();
}

} // namespace velmora::reports
