/*
 * Tests the report engine TMyRep against a scratch database: SetUp creates the report-definition
 * tables and a table of 95 items, izvjestaj stores one definition with detail and footer items,
 * and each test reloads it, may set keys, then counts pages, draws pages onto a recording surface
 * or writes a PDF. ZapisPovrsine records every text with its position, so tests read values where
 * the page would show them. Other tests drive ubaciParametre and nepopunjeniKljucevi directly, and
 * user messages are checked through RecordingPrompt.
 */
#include "core/db/connection.h"
#include "core/format_broja.h"
#include "core/paths.h"
#include "core/table_catalogue.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "reports/ime_kljuca.h"
#include "reports/my_rep.h"
#include "reports/povrsina.h"
#include "reports/tests/pdf_readers.h"
#include "reports/tests/pdf_text.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using velmora::testing::tekstPdfa;

using namespace velmora;
using namespace velmora::reports;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// Remembers what was written where, so that tests read the page as the reader would.
class ZapisPovrsine : public Povrsina {
  public:
    struct Tekst {
        std::string tekst;
        double x, y;
    };
    // Reports itself as a PDF surface.
    bool pdf() const override { return true; }
    void tekst(std::string_view t, const StavkaIzvjestaja&, double x, double y) override {
        tekstovi.push_back({std::string(t), x, y});
    }
    // Width is 0.1 inch per byte of text and height a fixed 0.15, so positions in the tests can be
    // worked out by hand.
    double sirinaTeksta(std::string_view t, const StavkaIzvjestaja&) const override { return 0.1 * t.size(); }
    double visinaTeksta(const StavkaIzvjestaja&) const override { return 0.15; }
    // Shapes are only counted; none of the tests here reads their positions.
    void linija(double, double, double, double) override { ++oblika; }
    void pravougaonik(double, double, double, double, std::string_view) override { ++oblika; }
    void krug(double, double, double, double, double, std::string_view) override { ++oblika; }
    // Page-number texts are collected apart from other text.
    void brojStrane(std::string_view t) override { brojevi.emplace_back(t); }

    // The text written at y (to the hundredth of an inch), or "" when none.
    std::string na(double x, double y) const {
        // The first text within 0.005 inch on both axes is returned.
        for (const auto& t : tekstovi)
            if (std::abs(t.y - y) < 0.005 && std::abs(t.x - x) < 0.005) return t.tekst;
        return {};
    }
    std::vector<Tekst> tekstovi;
    std::vector<std::string> brojevi;
    int oblika = 0;
};

// Output goes to the data folder of the test server, whose start laid the font programs.
std::filesystem::path izlaz(const std::string& ime) {
    // Creates the folder on first use, so each test that writes a PDF can call this alone.
    const auto folder = dataFolder() / "myrep_test";
    std::filesystem::create_directories(folder);
    return folder / ime;
}

class MyRepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The definition tables come from the table catalogue, so they match what the program
        // itself creates.
        conn = baza.connect();
        conn->execute(ddlTabele("izvjestaj"));
        conn->execute(ddlTabele("defiz"));
        conn->execute("create table stavka(id int primary key auto_increment, grupa int, partner char(80), "
                      "iznos double(10,2)) charset utf8");
        std::string unos = "insert into stavka(grupa, partner, iznos) values";
        // Row i has partner "P<i>" and iznos i; rows 1–3 are group 1, 4–53 group 2, 54–95 group 3.
        // So the first 40 rows sum to 1+…+40 = 820.
        for (int i = 1; i <= 95; ++i)
            unos += (i > 1 ? "," : "") + std::string("(") +
                    std::to_string(i <= 3    ? 1
                                   : i <= 53 ? 2
                                             : 3) +
                    ",'P" + std::to_string(i) + "'," + std::to_string(i) + ")";
        conn->execute(unos);
        // The scratch database stands in for the sales database, which "#db_pr#" in a query
        // resolves to.
        baze.dbPr = baza.name();
    }

    // Report 1: every row of `stavka`; the footer shows the page and running sums of iznos.
    void izvjestaj(const std::string& upit, const std::string& zaglavlje = "svakastrh='da', svakastrf='da'") {
        // det_rps 40 is the number of rows per page; footer items are read at y 9 and detail rows
        // start at y 3, 0.2 apart.
        conn->execute("insert into izvjestaj(id, det_rps, upitd, diostrf) values(1, 40, " +
                      conn->quote(upit) + ", 9)");
        conn->execute("update izvjestaj set " + zaglavlje + " where id=1");
        stavkaDefiza('d', "iznos", "", 1, 0);
        stavkaDefiza('d', "partner", "", 2, 0);
        // Footer at x 5: the page's sum of iznos; x 6: the running sum; x 7: the page number.
        stavkaDefiza('f', "", "$iznos", 5, 0);
        stavkaDefiza('f', "", "$$iznos", 6, 0);
        stavkaDefiza('f', "", "#tekBrStr", 7, 0);
    }
    void stavkaDefiza(char sekcija, const std::string& atribut, const std::string& kljuc, double x,
                      double y) {
        conn->execute("insert into defiz(iid, sekcija, atribut, kljuc, xpos, ypos, akfmt) values(1, '" +
                      std::string(1, sekcija) + "', " + conn->quote(atribut) + ", " + conn->quote(kljuc) +
                      ", " + velmora::brojKratko(x) + ", " + velmora::brojKratko(y) + ", " +
                      (kljuc.starts_with('$') ? "'%.2f'" : "''") + ")");
    }

    ScratchDatabase baza{"myrep"};
    std::unique_ptr<db::Connection> conn;
    BazeIzvjestaja baze;
    RecordingPrompt prompt;
};

TEST_F(MyRepTest, NepostojeciIzvjestajSeStvaraPrazan) {
    TMyRep rep(*conn, baze, prompt);
    // Reloading an id with no row stores a default definition with 40 rows per page and no items.
    rep.Reload(999);
    EXPECT_EQ(conn->query("select det_rps, diostrd from izvjestaj where id=999").size(), 1u);
    EXPECT_EQ(rep.definicija().stranicenje.detRps, 40);
    EXPECT_TRUE(rep.definicija().stavke.empty());
}

TEST_F(MyRepTest, ZbiroviSePrenoseSaStraneNaStranu) {
    izvjestaj("select * from #db_pr#.stavka order by id");
    // Both ways of reading give the same pages; reading per page costs a query per page more.
    for (const bool poStranama : {false, true}) {
        TMyRep rep(*conn, baze, prompt);
        rep.citajPoStranama = poStranama;
        rep.Reload(1);
        ASSERT_EQ(rep.nadjiBrojStrana(), 3);
        // Rows 1–40 sum to 820, 41–80 to 2420, 81–95 to 1320; the running sums are 820, 3240 and
        // 4560.
        const char* poStrani[] = {"820.00", "2420.00", "1320.00"};
        const char* ukupno[] = {"820.00", "3240.00", "4560.00"};
        const char* strana[] = {" 1.", " 2.", " 3."};
        const char* prviRed[] = {"P1", "P41", "P81"};
        for (int p = 1; p <= 3; ++p) {
            ZapisPovrsine z;
            ASSERT_TRUE(rep.CrtajStranu(z, p));
            EXPECT_EQ(z.na(5, 9), poStrani[p - 1]) << p << poStranama;
            EXPECT_EQ(z.na(6, 9), ukupno[p - 1]) << p << poStranama;
            EXPECT_EQ(z.na(7, 9), strana[p - 1]) << p << poStranama;
            EXPECT_EQ(z.na(2, 3), prviRed[p - 1]) << p << poStranama;
        }
        // Reading everything at once sends one query; reading per page sends it for the count and
        // then once for each of the 3 pages, 4 in all.
        EXPECT_EQ(rep.poslanihUpita(), poStranama ? 4u : 1u);
    }
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MyRepTest, StraneBezZaglavljaPocinjuVise) {
    // Without a header on later pages, page 2 starts at y 0.2 with rows 0.25 apart, so it holds
    // more rows than page 1.
    izvjestaj("select * from stavka order by id", "svakastrh='ne', svakastrf='da', razmakd=0.25");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    ASSERT_EQ(rep.nadjiBrojStrana(), 3); // 40 rows, then 51 of the 55 left, then 4
    ZapisPovrsine prva, druga;
    ASSERT_TRUE(rep.CrtajStranu(prva, 1));
    ASSERT_TRUE(rep.CrtajStranu(druga, 2));
    EXPECT_EQ(prva.na(2, 3), "P1");
    EXPECT_EQ(druga.na(2, 0.2), "P41");
    // Row 91 is the 51st on page 2: 0.2 + 50 × 0.25 = 12.7.
    EXPECT_EQ(druga.na(2, 0.2 + 50 * 0.25), "P91");
}

TEST_F(MyRepTest, DetaljniUpitIdeJednomZaCijeliIzlaz) {
    izvjestaj("select * from stavka order by id");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    const auto prije = rep.poslanihUpita();
    const auto pdf = izlaz("myrep_lista.pdf");
    ASSERT_TRUE(rep.napraviPdf(pdf));
    // Writing the whole PDF costs one detail query, not one per page.
    EXPECT_EQ(rep.poslanihUpita() - prije, 1u);
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    EXPECT_TRUE(velmora::testing::PdfInfoField(pdf, "Page    3 size", 3).starts_with("595 x 842"));
    const std::string tekst = tekstPdfa(pdf);
    for (const char* t : {"P1", "P95", "4560.00", "1320.00"})
        EXPECT_NE(tekst.find(t), std::string::npos) << t;
}

// A definition with a laid-down page: every page is the A4 page turned by /Rotate 90.
TEST_F(MyRepTest, PolozenaStranaJeOkrenutaA4Strana) {
    izvjestaj("select * from stavka order by id");
    conn->execute("update izvjestaj set polozi_stranu='da' where id=1");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    const auto pdf = izlaz("myrep_polozeno.pdf");
    ASSERT_TRUE(rep.napraviPdf(pdf)) << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    const int strana = rep.nadjiBrojStrana();
    ASSERT_GT(strana, 0);
    for (int s = 1; s <= strana; ++s) {
        const std::string broj = std::to_string(s);
        // "Page" padded so the number ends in column 9, as pdfinfo prints it: "Page    1".
        const std::string prefiks = "Page" + std::string(5 - broj.size(), ' ') + broj;
        EXPECT_TRUE(velmora::testing::PdfInfoField(pdf, prefiks + " size", strana).starts_with("595 x 842"))
            << s;
        EXPECT_EQ(velmora::testing::PdfInfoField(pdf, prefiks + " rot", strana), "90") << s;
    }
    const std::string tekst = tekstPdfa(pdf, false);
    for (const char* t : {"P1", "P95"})
        EXPECT_NE(tekst.find(t), std::string::npos) << t;
}

// With GroupForOnePage each group starts a page: group 1 fills page 1, group 2 pages 2 and 3 (40 +
// 10 rows), group 3 pages 4 and 5 (40 + 2).
TEST_F(MyRepTest, GrupeNaSvojimStranama) {
    izvjestaj("select * from stavka order by grupa, id");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    rep.SetujKljuc("GroupForOnePage", "grupa");
    ASSERT_EQ(rep.nadjiBrojStrana(), 5); // groups of 3, 50 and 42 rows, 40 to a page
    // Continuation pages keep adding to the page sum of the group's page before.
    const char* poStrani[] = {"6.00", "940.00", "1425.00", "2940.00", "3129.00"};
    const char* prviRed[] = {"P1", "P4", "P44", "P54", "P94"};
    for (int p = 1; p <= 5; ++p) {
        ZapisPovrsine z;
        ASSERT_TRUE(rep.CrtajStranu(z, p));
        EXPECT_EQ(z.na(5, 9), poStrani[p - 1]) << p;
        EXPECT_EQ(z.na(2, 3), prviRed[p - 1]) << p;
    }
}

TEST_F(MyRepTest, KljucSNavodnicimaOstajeTekst) {
    conn->execute("insert into stavka(grupa, partner, iznos) values(9, 'O\\'Hara \"Trade\" \\\\', 5)");
    izvjestaj("select * from stavka where partner=\"#p1#\"");
    // Only the first name matches a stored row; the other two try to close the double-quoted
    // literal and must match nothing.
    const std::string imena[] = {"O'Hara \"Trade\" \\", "x\" or \"1\"=\"1", "x\\\" or 1=1 -- "};
    const std::size_t redova[] = {1, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        TMyRep rep(*conn, baze, prompt);
        rep.Reload(1);
        rep.SetujKljuc("p1", imena[i]);
        // No matching rows gives 0 pages, and nothing is drawn.
        EXPECT_EQ(rep.nadjiBrojStrana(), redova[i] ? 1 : 0) << imena[i];
        if (redova[i]) {
            ZapisPovrsine z;
            ASSERT_TRUE(rep.CrtajStranu(z, 1));
            EXPECT_EQ(z.na(2, 3), imena[0]);
        }
    }
    EXPECT_TRUE(prompt.messages.empty());
}

// A key's name is looked for as "#name#"; a name that spans from one key to the next would
// replace the quotes between them and put its value outside a string literal.
TEST_F(MyRepTest, NeispravnoImeKljucaSeOdbija) {
    izvjestaj("select * from stavka where partner=\"#p1#\" and partner<>\"#p2#\"");
    // Refused: a name spanning two placeholders, names with "#", a space or ";", one starting with
    // a digit, an empty one and one starting with "$".
    const std::string imena[] = {"p1#\" and partner<>\"#p2", "p1#", "1p", "", "p 1", "p1;drop", "$$iznos"};
    for (const std::string& ime : imena) {
        TMyRep rep(*conn, baze, prompt);
        rep.Reload(1);
        // Both placeholders have their keys, so only a name that got through could change the query.
        ASSERT_TRUE(rep.SetujKljuc("p1", "a"));
        ASSERT_TRUE(rep.SetujKljuc("p2", "b"));
        prompt.messages.clear();
        // A refused name reports the message for that name, is not stored, and the query still
        // runs with p1 and p2 only.
        EXPECT_FALSE(rep.SetujKljuc(ime, "x\" or 1=1 or \"")) << ime;
        EXPECT_EQ(prompt.messages, std::vector<std::string>{reports::porukaNeispravnogKljuca(ime)}) << ime;
        EXPECT_FALSE(rep.kljucevi().contains(ime)) << ime;
        EXPECT_EQ(rep.nadjiBrojStrana(), 0) << ime;
    }
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    // An underscore inside a name is accepted.
    EXPECT_TRUE(rep.SetujKljuc("p_1", "x"));
}

// The database names go into a query outside any literal, so a key of that name would put its
// text into the statement as it is ("x.stavka where sleep(15) -- "): such names are refused by
// SetujKljuc and left out when they reach the query another way.
TEST_F(MyRepTest, ImenaBazaPodatakaNisuKljucevi) {
    izvjestaj("select * from #db_pr#.stavka order by id");
    const std::string podmetnuto = "x.stavka where sleep(15) -- ";
    // Refused regardless of case, and for any name beginning with db_, not only the four in the
    // message.
    for (const std::string ime : {"db_pr", "db_fin", "db_mat", "db_op", "DB_PR", "Db_op", "db_novi"}) {
        TMyRep rep(*conn, baze, prompt);
        rep.Reload(1);
        prompt.messages.clear();
        EXPECT_FALSE(rep.SetujKljuc(ime, podmetnuto)) << ime;
        ASSERT_EQ(prompt.messages.size(), 1u) << ime;
        EXPECT_EQ(prompt.messages[0],
                  "Ključ izvještaja \"" + ime +
                      "\" nije dozvoljen: nazive baza podataka firme (db_pr, db_fin, db_mat, "
                      "db_op) upisuje samo program.");
        EXPECT_FALSE(rep.kljucevi().contains(ime)) << ime;
        // Passed straight to ubaciParametre, such a key is dropped, so its text never reaches the
        // query.
        const std::map<std::string, std::string> kljucevi{{ime, podmetnuto}};
        EXPECT_EQ(reports::ubaciParametre("select * from #" + ime + "#.stavka", kljucevi, baze, *conn)
                      .find("sleep"),
                  std::string::npos)
            << ime;
    }
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    EXPECT_TRUE(rep.SetujKljuc("dbx", "1")) << "only the prefix db_ is reserved";
}

// Keys that reach the query by another way than SetujKljuc are left out when unchecked.
TEST_F(MyRepTest, UbaciParametrePreskaceNeispravnaImena) {
    const std::map<std::string, std::string> kljucevi{{"a#\"b", "x"}, {"p1", "7"}, {"$$iznos", "3"}};
    // The name with "#" and a quote is skipped and its placeholder left as written, while
    // "$$iznos", refused by SetujKljuc, is still replaced here.
    EXPECT_EQ(reports::ubaciParametre("x=\"#a#\"b#\" and p=#p1# and s=#$$iznos#", kljucevi, baze, *conn),
              "x=\"#a#\"b#\" and p=7 and s=3");
}

// Each unfilled name is reported once, in order of first appearance; database names, names
// starting with "$" or a digit, and text with spaces between "#" signs are not placeholders.
TEST(NepopunjeniKljucevi, ImenaBezKljuca) {
    const std::map<std::string, std::string> p1{{"p1", "7"}};
    const struct {
        const char* upit = nullptr;
        std::vector<std::string> imena;
    } slucajevi[] = {
        {"select * from dokument where id=#p1#", {}},
        {"select * from dokument where id=#p1# and partnerid=#p2#", {"p2"}},
        {"select * from #db_pr#.x, #db_fin#.k, #db_mat#.m, #db_op#.o", {}},
        {"select * from d where concat('#',vdokid,'#') like '%#8#%'", {}},
        {"#a# #b# #a#", {"a", "b"}},
        {"x=\"#a#\"b#\"", {"a"}},
        {"# komentar #p3#", {"p3"}},
        {"#$iznos# #$$iznos#", {}},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(reports::nepopunjeniKljucevi(s.upit, p1), s.imena) << s.upit;
}

// A placeholder no key fills cannot run as written (the server would take "#" for a
// comment): it is reported once per key and run, and the query is not sent.
TEST_F(MyRepTest, NepopunjenKljucSeJavljaIUpitSeNeSalje) {
    // The detail query lacks g and h, and the footer's own query (upitf) lacks f.
    izvjestaj("select * from stavka where grupa=#g# or grupa=#h# or grupa=#g#");
    conn->execute("update izvjestaj set upitf='select #f# as f' where id=1");
    const std::string greska = "greška pri ubacivanju parametara u upitu za izvještaj!";
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    const auto pdf = izlaz("myrep_nepopunjen.pdf");
    std::filesystem::remove(pdf);
    // The run reports two messages, sends no query and leaves no file; counting pages afterwards
    // gives -1 without another message.
    EXPECT_FALSE(rep.napraviPdf(pdf));
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{greska, greska}));
    EXPECT_EQ(rep.poslanihUpita(), 0u);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(rep.nadjiBrojStrana(), -1);
    EXPECT_EQ(prompt.messages.size(), 2u) << "once per key and run";

    // With the detail keys the page is drawn, and the footer's own query still lacks one.
    prompt.messages.clear();
    // Reload starts a new run, so the footer's missing key is reported again.
    rep.Reload(1);
    rep.SetujKljuc("g", "1");
    rep.SetujKljuc("h", "9");
    ASSERT_EQ(rep.nadjiBrojStrana(), 1);
    ZapisPovrsine z;
    EXPECT_FALSE(rep.CrtajStranu(z, 1));
    EXPECT_EQ(prompt.messages, std::vector<std::string>{greska});
    prompt.messages.clear();
    rep.Reload(1);
    rep.SetujKljuc("g", "1");
    rep.SetujKljuc("h", "9");
    rep.SetujKljuc("f", "0");
    EXPECT_TRUE(rep.napraviPdf(pdf)) << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(prompt.messages.empty());
}

// Group pages need their column in the detail query: without it the query is named and
// the report is paged as usual.
TEST_F(MyRepTest, GrupaBezKoloneJavljaUpitIStraniciSeObicno) {
    // The detail query has no "grupa" column.
    izvjestaj("select id, partner, iznos from stavka order by id");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    rep.SetujKljuc("GroupForOnePage", "grupa");
    // Paged as without groups: 40, 40 and 15 rows.
    EXPECT_EQ(rep.nadjiBrojStrana(), 3);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0],
              "limitiranBrSlogovaPoStrani(): GREŠKA! UPIT:select id, partner, iznos from stavka order by id"
              "\r\nUpit nema kolonu \"grupa\" (GroupForOnePage).");
    ZapisPovrsine z;
    // Page 2 starts at row 41, as in plain paging.
    ASSERT_TRUE(rep.CrtajStranu(z, 2));
    EXPECT_EQ(z.na(2, 3), "P41");
}

TEST_F(MyRepTest, NeispravanUpitJavljaPorukuSUpitom) {
    izvjestaj("select nepostojeca from stavka");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    const auto pdf = izlaz("myrep_greska.pdf");
    EXPECT_FALSE(rep.napraviPdf(pdf));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(
        prompt.messages[0].starts_with("nadjiBrojStrana(): GREŠKA! UPIT:\r\nselect nepostojeca from stavka"));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(MyRepTest, BezPodatakaNemaFajla) {
    // No row matches, so no page and no file.
    izvjestaj("select * from stavka where id<0");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    const auto pdf = izlaz("myrep_prazan.pdf");
    EXPECT_FALSE(rep.napraviPdf(pdf));
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Nema podataka za izvještaj!"});
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(MyRepTest, PlutajucePodnozjeIspodZadnjegReda) {
    izvjestaj("select * from stavka where id<=5 order by id");
    // With diostrf 20 the footer follows the last row: 5 rows at 3 to 3.8, then 0.5 lower, at 3 +
    // 5 × 0.2 + 0.5 = 4.5, showing 1+…+5 = 15.
    conn->execute("update izvjestaj set diostrf=20 where id=1");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    ASSERT_EQ(rep.nadjiBrojStrana(), 1);
    ZapisPovrsine z;
    ASSERT_TRUE(rep.CrtajStranu(z, 1));
    EXPECT_EQ(z.na(5, 3 + 5 * 0.2 + 0.5), "15.00");
}

TEST_F(MyRepTest, UpitBezFromJednaStrana) {
    // A query without FROM still gives its two rows on one page, at y 3 and 3.2.
    izvjestaj("select 7 as iznos, 'A' as partner union all select 8, 'B'");
    TMyRep rep(*conn, baze, prompt);
    rep.Reload(1);
    ASSERT_EQ(rep.nadjiBrojStrana(), 1);
    ZapisPovrsine z;
    ASSERT_TRUE(rep.CrtajStranu(z, 1));
    EXPECT_EQ(z.na(2, 3), "A");
    EXPECT_EQ(z.na(2, 3.2), "B");
}

} // namespace

namespace {

struct SlucajUpita {
    const char* upit = nullptr;
    const char* ocekivano = nullptr;
};

class UbaciParametre : public ::testing::TestWithParam<SlucajUpita> {};

TEST_P(UbaciParametre, RedoslijedZamjena) {
    auto conn = velmora::testing::connectToTestServer();
    reports::BazeIzvjestaja baze{
        "prodaja_5_2026", "finansije_5_2026", "materijal_5_2026", "opl_5_2026", {}, {}, {}};
    // Table prefixes: artikal maps to prodaja_1_2026.artikal and partner to zajednicka.partner.
    reports::postaviPrefikse(baze, {"prodaja_1_2026.artikal", "zajednicka.partner", ""});
    const std::map<std::string, std::string> kljucevi{{"p1", "57"}, {"naziv", "O'Hara \"Trade\" \\"}};
    EXPECT_EQ(reports::ubaciParametre(GetParam().upit, kljucevi, baze, *conn), GetParam().ocekivano);
}

INSTANTIATE_TEST_SUITE_P(
    Slucajevi, UbaciParametre,
    ::testing::Values(
        SlucajUpita{"select * from #db_pr#.dokument where id=#p1#",
                    "select * from prodaja_5_2026.dokument where id=57"},
        SlucajUpita{"select * from #db_pr#.artikal a", "select * from prodaja_1_2026.artikal a"},
        SlucajUpita{"select * from artikal a join partner p",
                    "select * from prodaja_1_2026.artikal a join zajednicka.partner p"},
        SlucajUpita{"select naziv from partner", "select naziv from partner"},
        SlucajUpita{"select * from x join artikal on 1 where id in (select id from artikal)",
                    "select * from x join prodaja_1_2026.artikal on 1 where id in (select id from "
                    "prodaja_1_2026.artikal)"},
        SlucajUpita{"select * from #db_pr#.partner where naziv=\"#naziv#\"",
                    "select * from zajednicka.partner where naziv=\"O\\'Hara \\\"Trade\\\" \\\\\""},
        SlucajUpita{"select * from #db_fin#.konto, #db_mat#.x, #db_op#.y",
                    "select * from finansije_5_2026.konto, materijal_5_2026.x, opl_5_2026.y"}));

} // namespace
