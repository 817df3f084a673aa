#include "reports/stampa_liste.h"

#include "catalogue/az_tab.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "reports/pdf/cp1250.h"
#include "reports/pdf/my_pdf.h"
#include "reports/pdf/page_size.h"
#include "reports/pdf/text_measure.h"
#include "reports/raspored_liste.h"

#include <algorithm>

namespace velmora::reports {

namespace {

constexpr double inch = 72.0;
constexpr std::string_view pismo = "Calibri";
constexpr int velicinaNaslova = 16;
// The bold of a heading is its outline stroked half a point wide over the letters.
constexpr double podebljanje = 0.5;

double sirina(std::string_view utf8, double velicina, bool podebljano = false) {
    const double s = pdf::MeasureFor(pismo, false).TextWidth(pdf::Utf8ToCp1250(utf8).bytes, velicina);
    return podebljano ? s + podebljanje : s;
}

// A printed row: the text of every column, and which columns hold numbers.
struct Podaci {
    std::vector<std::vector<std::string>> redovi;
    std::vector<bool> broj;
};

Podaci procitaj(db::DataSet& podaci, const std::vector<KolonaListe>& kolone) {
    Podaci p;
    for (const KolonaListe& k : kolone) {
        const auto& opis = podaci.columns();
        const auto it =
            std::find_if(opis.begin(), opis.end(), [&](const db::Column& c) { return c.name == k.kolona; });
        p.broj.push_back(it != opis.end() && it->numeric);
    }
    // The window's current row stays current: the print walks the rows and comes back to it.
    const db::Value tekuci =
        podaci.hasField("id") && !podaci.isEmpty() ? podaci.field("id") : db::Value::null();
    for (podaci.first(); !podaci.eof(); podaci.next()) {
        std::vector<std::string> red;
        for (const KolonaListe& k : kolone)
            red.push_back(podaci.field(k.kolona).asString());
        p.redovi.push_back(std::move(red));
    }
    if (tekuci.isNull())
        podaci.first();
    else
        podaci.locate("id", tekuci);
    return p;
}

class Crtanje {
  public:
    Crtanje(pdf::TMyPDF& pdf, const RasporedKolona& r) : pdf_(pdf), r_(r) {}

    // Text of a column at y inches from the top: cut to the column, numbers to its right edge.
    void celija(std::size_t k, const std::string& tekst, double y, bool broj, bool podebljano) {
        const double v = r_.velicina;
        const std::string t =
            skratiNaSirinu(tekst, r_.sirina[k], [&](std::string_view s) { return sirina(s, v, podebljano); });
        const double x = broj ? r_.lijevo[k] + r_.sirina[k] - sirina(t, v, podebljano) : r_.lijevo[k];
        pdf_.FontStyle.SetStyle(podebljano ? "[fsBold]" : "", pismo, 0);
        pdf_.TextOut(t, r_.velicina, x / inch, y, rotacija(), 0, true);
    }
    void crta(double y) {
        pdf_.LineInch("crna", true, lista::margina / inch, y, (sirinaStrane() - lista::margina) / inch, y,
                      rotacija(), false, 1);
    }
    void naslov(const std::string& tekst) {
        const std::string t = skratiNaSirinu(tekst, sirinaStrane() - 2 * lista::margina,
                                             [](std::string_view s) { return sirina(s, velicinaNaslova); });
        pdf_.FontStyle.SetStyle("", pismo, 0);
        pdf_.TextOut(t, velicinaNaslova, lista::margina / inch, 0.4, rotacija(), 0, true);
    }
    int rotacija() const { return r_.polozena ? 90 : 0; }
    double sirinaStrane() const { return r_.polozena ? lista::sirinaPolozene : lista::sirinaUspravne; }

  private:
    pdf::TMyPDF& pdf_;
    const RasporedKolona& r_;
};

} // namespace

StampanaLista stampajListuSaNaslovima(db::DataSet& podaci, const std::vector<KolonaListe>& kolone,
                                      const std::string& naslov, const std::filesystem::path& izlaz) {
    const Podaci p = procitaj(podaci, kolone);
    std::vector<double> prirodne;
    // A point to spare: the bold stroke does not shrink with smaller letters, and the writer
    // puts text on whole points.
    for (std::size_t k = 0; k < kolone.size(); ++k) {
        double s = sirina(kolone[k].naslov, lista::velicinaSlova, true);
        for (const auto& red : p.redovi)
            s = std::max(s, sirina(red[k], lista::velicinaSlova));
        prirodne.push_back(s + 1);
    }
    const RasporedKolona r = rasporediKolone(prirodne);
    const std::vector<StranaListe> strane = prelomiListu(p.redovi.size(), r.polozena);

    // A turned page is the same page shown turned.
    pdf::TMyPDF pdf = pdf::TMyPDF::CreateWithMediaBox(r.polozena, std::string(pdf::kPageMediaBox));
    pdf.OutputFile = izlaz;
    Crtanje crtanje(pdf, r);
    for (std::size_t s = 0; s < strane.size(); ++s) {
        if (s > 0) {
            pdf.NewPage(false);
            pdf.SelectPage(static_cast<int>(s));
        }
        const double vrh = strane[s].vrhRedova / 100.0;
        if (s == 0) crtanje.naslov(naslov);
        // The headings stand over the rule, the rule 0.2 above the first row.
        for (std::size_t k = 0; k < kolone.size(); ++k)
            crtanje.celija(k, kolone[k].naslov, vrh - 0.45, p.broj[k], true);
        crtanje.crta(vrh - 0.2);
        double y = vrh;
        for (std::size_t i = 0; i < strane[s].brojRedova; ++i, y += korakReda / 100.0) {
            const auto& red = p.redovi[strane[s].prviRed + i];
            for (std::size_t k = 0; k < kolone.size(); ++k)
                crtanje.celija(k, red[k], y, p.broj[k], false);
        }
        // The closing rule 0.15 under the last row; without rows, where the first would be.
        if (s + 1 == strane.size()) crtanje.crta(strane[s].brojRedova ? y - korakReda / 100.0 + 0.15 : vrh);
    }
    pdf.SaveDocument();
    return {pdf.PageCount(), r.polozena};
}

int stampajListu(db::DataSet& podaci, const std::vector<std::string>& kolone, const std::string& naslov,
                 const std::filesystem::path& izlaz) {
    std::vector<KolonaListe> k;
    for (const std::string& kolona : kolone)
        k.push_back({kolona, kolona});
    return stampajListuSaNaslovima(podaci, k, naslov, izlaz).strana;
}

std::filesystem::path stampajListuKataloga(catalogue::TFormAzTab& prozor,
                                           const std::vector<std::string>& kolone, Prompt& prompt) {
    std::vector<KolonaListe> k;
    for (const std::string& kolona : kolone)
        k.push_back({kolona, prozor.natpisPolja(kolona)});
    const std::filesystem::path fajl = dataFolder() / "lista.pdf";
    stampajListuSaNaslovima(prozor.podaci(), k, prozor.naslovStampe(), fajl);
    prompt.message("Lista je snimljena u PDF fajl:\n" + fajl.string());
    return fajl;
}

} // namespace velmora::reports
