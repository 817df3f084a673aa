#include "catalogue/az_tab.h"
#include "catalogue/tests/katalog_partnera.h"
#include "core/format_broja.h"
#include "core/paths.h"
#include "reports/stampa_liste.h"
#include "reports/tests/pdf_readers.h"
#include "reports/tests/pdf_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

using velmora::testing::tekstPdfa;

std::string izlazKomande(const std::string& komanda) {
    std::string tekst;
    FILE* pipe = popen(komanda.c_str(), "r");
    if (!pipe) return tekst;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        tekst.append(buffer.data(), n);
    pclose(pipe);
    return tekst;
}

struct Rijec {
    double xMin, yMin, xMax, yMax;
    std::string tekst;
};

struct StranaPdfa {
    double sirina = 0, visina = 0;
    std::vector<Rijec> rijeci;
};

// A coordinate poppler writes, with a decimal point whatever the process locale.
double broj(const std::ssub_match& m) {
    return velmora::procitajBrojSTackom(m.str()).value();
}

// The words of every page with their boxes as poppler lays the page out (turned pages turned).
std::vector<StranaPdfa> rijeciPdfa(const std::filesystem::path& pdf) {
    const std::string xml = izlazKomande("pdftotext -bbox -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null");
    std::vector<StranaPdfa> strane;
    const std::regex strana(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    const std::regex rijec(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re");
    std::istringstream redovi(xml);
    for (std::string red; std::getline(redovi, red);) {
        std::smatch m;
        if (std::regex_search(red, m, strana))
            strane.push_back({broj(m[1]), broj(m[2]), {}});
        else if (std::regex_search(red, m, rijec) && !strane.empty())
            strane.back().rijeci.push_back({broj(m[1]), broj(m[2]), broj(m[3]), broj(m[4]), m[5]});
    }
    return strane;
}

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::reports;

class StampaListe : public velmora::testing::KatalogPartnera {
  protected:
    std::filesystem::path fajl =
        std::filesystem::temp_directory_path() / ("velmora-lista-" + std::to_string(::getpid()) + ".pdf");
    void TearDown() override { std::filesystem::remove(fajl); }
};

TEST_F(StampaListe, PartnerListExtractsBackWithItsTitleAndRows) {
    TFormAzTab prozor(partneri, *conn, prompt, "AŽURIRANJE PARTNERA");
    prozor.FormShow();
    prozor.sortiraj("naziv", false);
    EXPECT_EQ(reports::stampajListu(partneri, {"id", "naziv", "mjesto"}, prozor.naslovStampe(), fajl), 1);
    EXPECT_TRUE(velmora::testing::ReadersAccept(fajl));
    EXPECT_TRUE(velmora::testing::PdfInfoField(fajl, "Page size").starts_with("595 x 842"));
    const std::string tekst = tekstPdfa(fajl);
    EXPECT_NE(tekst.find("PREGLED PARTNERA"), std::string::npos) << tekst;
    const auto agro = tekst.find("Agrokomerc"), vranica = tekst.find("Vranica d.d."),
               zica = tekst.find("Žica d.o.o.");
    ASSERT_NE(zica, std::string::npos) << tekst;
    EXPECT_LT(agro, vranica);
    EXPECT_LT(vranica, zica);
    EXPECT_NE(tekst.find("Velika Kladuša"), std::string::npos);
}

TEST_F(StampaListe, LongListGoesOnToMorePages) {
    std::string sql = "insert into partner(naziv,mjesto) values";
    for (int i = 0; i < 90; ++i)
        sql += std::string(i ? "," : "") + "('Partner " + std::to_string(i) + "','Mostar')";
    conn->execute(sql);
    partneri.open();
    // 93 rows: the first page ends with the row at 9.55 (41 rows), a further page, under the
    // headings repeated, with the row at 9.7 (45 rows).
    EXPECT_EQ(reports::stampajListu(partneri, {"id", "naziv"}, "PREGLED PARTNERA", fajl), 3);
    EXPECT_TRUE(velmora::testing::ReadersAccept(fajl));
    EXPECT_TRUE(velmora::testing::PdfInfoField(fajl, "Page    3 size", 3).starts_with("595 x 842"));
    EXPECT_NE(tekstPdfa(fajl).find("Partner 89"), std::string::npos);
}

} // namespace

namespace {

using namespace velmora;

// Every word of every (turned) page lies between the side margins and on the page, and no
// word of a printed line runs over the next one.
void ocekujRijeciNaStrani(const std::filesystem::path& pdf) {
    // poppler gives a turned page's words turned, and the page's size as it is stored.
    const bool okrenuta =
        izlazKomande("pdfinfo '" + pdf.string() + "'").find("Page rot:        90") != std::string::npos;
    const std::vector<StranaPdfa> strane = rijeciPdfa(pdf);
    ASSERT_FALSE(strane.empty());
    for (const StranaPdfa& s : strane) {
        const double sirina = okrenuta ? s.visina : s.sirina, visina = okrenuta ? s.sirina : s.visina;
        ASSERT_GT(s.rijeci.size(), 20u);
        std::map<long, std::vector<Rijec>> linije; // the words of each printed line, by their top
        double najdesnije = 0;
        for (const Rijec& r : s.rijeci) {
            EXPECT_GE(r.xMin, 0.4 * 72 - 1) << r.tekst;
            EXPECT_LE(r.xMax, sirina - 0.4 * 72 + 1) << r.tekst << " runs into the right margin";
            EXPECT_LE(r.yMax, visina) << r.tekst;
            najdesnije = std::max(najdesnije, r.xMax);
            linije[std::lround(r.yMin)].push_back(r);
        }
        if (okrenuta) {
            EXPECT_GT(najdesnije, 595) << "the turned page's width is used";
        }
        for (auto& [y, rijeci] : linije) {
            std::sort(rijeci.begin(), rijeci.end(),
                      [](const Rijec& a, const Rijec& b) { return a.xMin < b.xMin; });
            for (std::size_t i = 0; i + 1 < rijeci.size(); ++i)
                EXPECT_LE(rijeci[i].xMax, rijeci[i + 1].xMin + 0.5)
                    << "\"" << rijeci[i].tekst << "\" overlaps \"" << rijeci[i + 1].tekst << "\" at y " << y;
        }
    }
}

TEST_F(StampaListe, WidePartnerListTurnsThePageAndKeepsEveryWordOnItWithoutOverlap) {
    // A narrow list stays upright.
    TFormAzTab prozor(partneri, *conn, prompt, "AŽURIRANJE PARTNERA");
    prozor.FormShow();
    EXPECT_FALSE(
        reports::stampajListuSaNaslovima(partneri, {{"id", "šifra"}, {"naziv", "naziv"}}, "PREGLED", fajl)
            .polozena);
    EXPECT_NE(izlazKomande("pdfinfo '" + fajl.string() + "'").find("Page rot:        0"), std::string::npos);

    std::string dugo = "Preduzeće za proizvodnju, promet i usluge ";
    conn->execute(
        "update partner set naziv=concat(naziv,' " + dugo + dugo +
        "'), ulica='Maršala Tita 123, ulaz B, sprat 4', email='racunovodstvo@vranica-gradnja.ba',"
        " racun='1610000000000000, 1990000000000000, 3380000000000000', telefon='033/123-456, 061/987-654'");
    partneri.refresh();
    // The columns a user would print: too wide for an upright page with these long names.
    const std::vector<std::string> kolone = {"id",    "naziv",   "mjesto",    "ulica", "telefon",
                                             "email", "porbroj", "identbroj", "racun", "drzava"};
    ASSERT_TRUE(partneri.locate("id", db::Value("2")));
    const std::filesystem::path lista = reports::stampajListuKataloga(prozor, kolone, prompt);
    EXPECT_EQ(partneri.field("id").asString(), "2") << "the current row stays current";
    EXPECT_EQ(lista, dataFolder() / "lista.pdf");
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0], "Lista je snimljena u PDF fajl:\n" + lista.string())
        << "the full path is told";
    const std::string info = izlazKomande("pdfinfo '" + lista.string() + "'");
    EXPECT_NE(info.find("Page rot:        90"), std::string::npos) << info;
    EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;
    const std::string tekst = tekstPdfa(lista);
    for (const char* naslov : {"PREGLED PARTNERA", "šifra", "naziv", "mjesto", "ulica", "telefon", "e-mail",
                               "PDV broj", "identifikacioni broj", "žiro račun", "država", "Agrokomerc"})
        EXPECT_NE(tekst.find(naslov), std::string::npos) << naslov << "\n" << tekst;
    EXPECT_NE(tekst.find("…"), std::string::npos) << "long names are cut";
    ocekujRijeciNaStrani(lista);

    // Every column of the table: the letters get smaller and the widest columns are cut, still
    // nothing leaves the page or runs over the next column.
    std::vector<std::string> sve;
    for (const db::Column& k : partneri.columns())
        sve.push_back(k.name);
    ocekujRijeciNaStrani(reports::stampajListuKataloga(prozor, sve, prompt));
}

} // namespace
