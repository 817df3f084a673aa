/*
 * Tests TekstualniIspis, which lays positioned texts and lines onto a grid of character columns
 * and text lines, then converts UTF-8 into printer bytes and prints a whole report to a text file.
 * With the default style, one unit of x is ten columns, one unit of y is six lines, and each
 * character, not each byte, is 0.1 wide. A page is collected by zavrsiStranu, and strane() returns
 * the finished pages as lists of lines.
 */
#include "core/db/connection.h"
#include "core/paths.h"
#include "core/table_catalogue.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "reports/my_rep.h"
#include "reports/tekstualni_ispis.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::reports;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;
using Redovi = std::vector<std::string>;

const reports::StavkaIzvjestaja font{};

TEST(TekstualniIspis, TextsLandOnLinesAndColumns) {
    TekstualniIspis ispis;
    // These are three characters at 0.1 each; Č counts once even though it takes two bytes.
    EXPECT_DOUBLE_EQ(ispis.sirinaTeksta("Čaj", font), 0.3);
    ispis.tekst("Iznos", font, 3.0, 1.0);
    ispis.tekst("Partner", font, 0.5, 1.0);
    ispis.linija(0.5, 1.2, 3.5, 1.2);
    ispis.tekst("Đurđa", font, 0.5, 1.5);
    ispis.tekst("12.50", font, 3.0, 1.52); // the same line within half a line
    ispis.tekst("Dno", font, 0.0, 2.0);
    ispis.zavrsiStranu();
    ASSERT_EQ(ispis.strane().size(), 1u);
    const auto u = [](int stupac, const std::string& tekst) { return std::string(stupac, ' ') + tekst; };
    EXPECT_EQ(ispis.strane()[0],
              (Redovi{"", "", "", "", "", "", u(5, "Partner") + u(18, "Iznos"), u(5, std::string(30, '-')),
                      "", u(5, "Đurđa") + u(20, "12.50"), "", "", "Dno"}));
}

TEST(TekstualniIspis, OverlappingTextsAreMovedApartAndLinesNeverMerge) {
    TekstualniIspis ispis;
    ispis.tekst("Dugačak naziv", font, 0.0, 0.0);
    // This text would start at column 5, inside the 13-character name, so it is pushed to one
    // space after the name.
    ispis.tekst("100.00", font, 0.5, 0.0);
    // Rows closer than a line apart still get lines of their own.
    ispis.tekst("prvi", font, 0.0, 0.1);
    ispis.tekst("drugi", font, 0.0, 0.2);
    ispis.zavrsiStranu();
    ispis.brojStrane("Strana 2");
    ispis.zavrsiStranu();
    ASSERT_EQ(ispis.strane().size(), 2u);
    EXPECT_EQ(ispis.strane()[0], (Redovi{"Dugačak naziv 100.00", "prvi", "drugi"}));
    // A page with a page number is 65 lines long, and the number ends at column 50 on the last
    // line. The first page has no number and keeps only its 3 lines.
    EXPECT_EQ(ispis.strane()[1].size(), 65u);
    EXPECT_EQ(ispis.strane()[1].back(), std::string(42, ' ') + "Strana 2");
}

struct SlucajZnakova {
    const char* konverzija;
    const char* tekst;
    std::string bajtovi;
};

class ZnakoviStampaca : public ::testing::TestWithParam<SlucajZnakova> {};

TEST_P(ZnakoviStampaca, Conversion) {
    EXPECT_EQ(uZnakeStampaca(GetParam().tekst, konverzijaZnakova(GetParam().konverzija)), GetParam().bajtovi);
}

// Characters a conversion cannot map become '?', as € does under ne and ü under 7toA. An empty
// conversion name leaves the text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, ZnakoviStampaca,
    ::testing::Values(SlucajZnakova{"ne", "ČčĆćĐđŠšŽž", "\xAC\x9F\x8F\x86\xD1\xD0\xE6\xE7\xA6\xA7"},
                      SlucajZnakova{"7to8", "Müller ß", "M\x81ller \xE1"}, SlucajZnakova{"ne", "€ 5", "? 5"},
                      SlucajZnakova{"8to7", "ŠĐĆČŽšđćčž", "[\\]^@{|}~`"},
                      SlucajZnakova{"8toA", "Đurđa Šćž", "Djurdja Scz"}, SlucajZnakova{"7toA", "Č ü", "C ?"},
                      SlucajZnakova{"", "abc ~", "abc ~"}));

// A report over partners and amounts, printed through the engine into a text file.
TEST(TekstualniIspis, ReportToTextFile) {
    ScratchDatabase baza{"tekst"};
    auto conn = baza.connect();
    conn->execute(ddlTabele("izvjestaj"));
    conn->execute(ddlTabele("defiz"));
    conn->execute(
        "create table stavka(id int primary key, partner char(80), iznos double(10,2)) charset utf8");
    conn->execute("insert into stavka values(1,'Čajana Đurđa',12.5),(2,'\"ABC\" d.o.o.',1000)");
    conn->execute("insert into izvjestaj(id, det_rps, upitd) values(1, 40, 'select * from #db_pr#.stavka "
                  "order by id')");
    // Detail section: partner goes at x 0.5, and iznos at x 4 with format %10.2f.
    conn->execute("insert into defiz(iid, sekcija, atribut, kljuc, xpos, ypos, akfmt) values"
                  "(1,'d','partner','',0.5,0,''),(1,'d','iznos','',4,0,'%10.2f')");
    reports::BazeIzvjestaja baze;
    baze.dbPr = baza.name();
    RecordingPrompt prompt;
    reports::TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    const auto fajl = dataFolder() / "tekstualni_ispis_test.txt";
    std::filesystem::create_directories(fajl.parent_path());
    ASSERT_TRUE(ispisiUTekst(rep, fajl, KonverzijaZnakova::Ascii, prompt))
        << ::testing::PrintToString(prompt.messages);
    std::ifstream ulaz(fajl, std::ios::binary);
    std::stringstream sadrzaj;
    sadrzaj << ulaz.rdbuf();
    const std::string tekst = sadrzaj.str();
    EXPECT_NE(tekst.find("Cajana Djurdja"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("\"ABC\" d.o.o."), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("1000"), std::string::npos) << tekst;
    // Lines end in CRLF, and the single page ends with one form feed.
    EXPECT_NE(tekst.find("\r\n"), std::string::npos);
    EXPECT_EQ(tekst.back(), '\f');
    EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\f'), 1);

    // Nothing to print: the user is told and the file is not written again.
    conn->execute("delete from stavka");
    std::filesystem::remove(fajl);
    rep.Reload(1);
    // With no rows, the call returns false without writing the file, so the file removed above
    // stays absent.
    EXPECT_FALSE(ispisiUTekst(rep, fajl, KonverzijaZnakova::Cp852, prompt));
    EXPECT_EQ(prompt.messages.back(), "Nema podataka za izvještaj!");
    EXPECT_FALSE(std::filesystem::exists(fajl));
}

} // namespace
