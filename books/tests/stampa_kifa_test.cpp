/*
 * Checks the prints of the book of outgoing invoices against a demo company that is registered
 * once for the whole suite. It covers the monthly recapitulation query, the PDF of a range with
 * one section per month, an empty range, the whole year, single months, the period dialogs and the
 * CSV rows. The fixture's hand-made first quarter gives exact expected amounts. The generated
 * documents, moved to April and later, are checked against sums that zbir computes in the database
 * itself. Each test builds its own RadnaStanica, report and connection, but all tests share the
 * suite's rows and none writes to them.
 */
#include "books/stampa_kifa.h"
#include "books/tests/kif_firma.h"
#include "books/tests/kif_primjer.h"
#include "catalogue/dijalog_perioda.h"
#include "core/paths.h"
#include "documents/kif.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"
#include "reports/tests/pdf_text.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::books;
using namespace velmora::catalogue;
using namespace velmora::documents;
using namespace velmora::reports;
using velmora::testing::RadnaStanica;
using velmora::testing::tekstPdfa;

// Id of the demo company that SetUpTestSuite registers and TearDownTestSuite removes; it differs
// from the ids of the other book suites (941, 934).
constexpr int firmaId = 947;

// Output path for a test's file, in this suite's folder under dataFolder(). The folder is created
// on every call if it is missing, so the tests can run in any order.
std::filesystem::path izlaz(const std::string& ime) {
    const auto folder = dataFolder() / "stampa_kifa_test";
    std::filesystem::create_directories(folder);
    return folder / ime;
}

bool sadrzi(const std::string& tekst, const std::string& dio) {
    return tekst.find(dio) != std::string::npos;
}

// A year of documents; January to March hold a hand-made quarter with an empty February.
class KifStampa : public ::testing::Test {
  protected:
    // Runs once for the suite. Q-1 and Q-2 are regPDV in January: 117 + 234 = 351.00, with 17 + 34
    // = 51.00 tax. Q-3 is a negative neregPDV of type 5 and Q-4 a zero export, both in March. Q-5
    // is of type 2, which the keys "(1,5)" leave out of the book. February gets nothing.
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Knjiga d.o.o.");
        p->execute("replace into parametar(id,value) values('imeFirme','Knjiga d.o.o.')");
        p->execute(
            "insert into dokument(id,vdokid,extbrojdok,partnerid,datum,kif_id,kif_rbr,kif_tip,uiznos,uporez)"
            " values(1,1,'Q-1',1,'2026-01-05',1,1,'regPDV',117.00,17.00),"
            "(2,1,'Q-2',2,'2026-01-20',1,2,'regPDV',234.00,34.00),"
            "(3,5,'Q-3',1,'2026-03-03',1,3,'neregPDV',-58.50,-8.50),"
            "(4,1,'Q-4',3,'2026-03-09',1,4,'izvoz',0.00,0.00),"
            "(5,2,'Q-5',3,'2026-03-10',0,0,'regPDV',999.00,145.15)");
        // Adds generated documents from id 100 on. The next statement moves those dated before
        // April into April, keeping the day, so January to March hold only Q-1 to Q-5 and the
        // quarter's totals stay exact.
        velmora::testing::upisiPrimjerKIFa(*p, 400, 2026, 100);
        p->execute(
            "update dokument set datum=concat('2026-04-',day(datum)) where id>=100 and month(datum)<4");
        p->execute("update dokument set kif_mjesec=0 where id>=100 and month(datum)=4");
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    // Company name, year and the document types as an SQL list. zbir filters on the same "(1,5)",
    // so expected sums and the print count the same documents.
    KljuceviKnjige kljucevi{"Knjiga d.o.o.", 2026, "(1,5)"};
    RadnaStanica s{firmaId};
    reports::TMyRep rep{s.dm1.konekcija(), reports::bazeFirme(s.dm1), s.prompt};
    // Separate connection to the company's data, used for expected values apart from the report.
    std::unique_ptr<db::Connection> conn =
        velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));

    // Sums izraz over the book's documents whose month, as mjesecKIFa gives it, lies from od to
    // doM. format(...,2,'en_US') gives two decimals with comma thousands separators, which are
    // then removed to match the PDF text. For example, 1,234.50 becomes 1234.50.
    std::string zbir(const std::string& izraz, int od, int doM) {
        const auto r = conn->query(
            "select format(" + izraz + ",2,'en_US') z from dokument d where vdokid in (1,5) and " +
            mjesecKIFa("d") + " between " + std::to_string(od) + " and " + std::to_string(doM));
        std::string z = r.at(0, "z").asString();
        z.erase(std::remove(z.begin(), z.end(), ','), z.end());
        return z;
    }
};

// One row per month that has documents, then the grand total; a column no document fills is
// null, a column filled with 0 is 0.
TEST_F(KifStampa, RecapitulationOfTheFirstQuarter) {
    // pripremiKIF sets the report's keys; ubaciParametre then fills them into the recapitulation
    // query so it can be run directly.
    pripremiKIF(rep, kljucevi, 1, 3);
    const std::string upit = reports::ubaciParametre(getUpitRekMjesKIFKUF("KIF", 1, 3), rep.kljucevi(),
                                                     reports::bazeFirme(s.dm1), *conn);
    const auto r = conn->query(upit);
    // Two months with documents plus the total; February has none, so it has no row.
    ASSERT_EQ(r.size(), 3u);
    // Expected text per row, with nullptr standing for a null column. March has no regPDV
    // document, so its ui_reg is null, while Q-4's zero export gives 0.00. The total op_sve is
    // 51.00 - 8.50 = 42.50.
    const struct {
        const char* naziv;
        const char *ui_reg, *ui_nereg, *ui_izv, *op_sve;
    } redovi[] = {
        {"Ukupno 1. mjesec", "351.00", nullptr, nullptr, "51.00"},
        {"Ukupno 3. mjesec", nullptr, "-58.50", "0.00", "-8.50"},
        {" --- U K U P N O ---", "351.00", "-58.50", "0.00", "42.50"},
    };
    // A null becomes the text NULL, so the nullptr cases can be compared as strings.
    auto kolona = [&](std::size_t i, const char* ime) {
        const db::Value v = r.at(i, ime);
        return v.isNull() ? std::string("NULL") : v.asString();
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(redovi[i].naziv);
        EXPECT_EQ(r.at(i, "pnazivim").asString(), redovi[i].naziv);
        EXPECT_EQ(kolona(i, "ui_reg"), redovi[i].ui_reg ? redovi[i].ui_reg : "NULL");
        EXPECT_EQ(kolona(i, "ui_nereg"), redovi[i].ui_nereg ? redovi[i].ui_nereg : "NULL");
        EXPECT_EQ(kolona(i, "ui_izv"), redovi[i].ui_izv ? redovi[i].ui_izv : "NULL");
        EXPECT_EQ(kolona(i, "op_sve"), redovi[i].op_sve ? redovi[i].op_sve : "NULL");
        // No document of type interna exists, so ui_int is null throughout; kif_rbr is null on
        // every recapitulation row.
        EXPECT_EQ(kolona(i, "ui_int"), "NULL");
        EXPECT_EQ(kolona(i, "kif_rbr"), "NULL");
    }
    // A book name the function does not know gives an empty query.
    EXPECT_EQ(getUpitRekMjesKIFKUF("nema", 1, 3), "");
}

// Months 1 to 3 in one PDF: each month its own section, then the recapitulation, the pages
// numbered on; the pro-forma is not in the book.
TEST_F(KifStampa, QuarterPdfHasMonthlySectionsAndTheRecapitulation) {
    const auto pdf = izlaz("kif_1_3.pdf");
    const int strana = stampajKIFuPdf(rep, kljucevi, 1, 3, pdf, s.prompt);
    ASSERT_EQ(strana, 3) << ::testing::PrintToString(s.prompt.messages);
    const std::string t = tekstPdfa(pdf);
    // Page marks are searched with their line end, so str.1 is not matched inside str.10 or
    // str.12.
    for (const char* dio : {"Q-1", "Q-2", "Q-3", "Q-4", "Ukupno 1. mjesec", "Ukupno 3. mjesec", "U K U P N O",
                            "str.1\n", "str.2\n", "str.3\n", "KNJIGA IZLAZNIH FAKTURA", "Knjiga d.o.o."})
        EXPECT_TRUE(sadrzi(t, dio)) << dio << "\n" << t;
    // Q-5 is of type 2, outside the keys, so it must not be printed.
    EXPECT_FALSE(sadrzi(t, "Q-5")) << t;
    EXPECT_FALSE(sadrzi(t, "Ukupno 2. mjesec")) << t;
    EXPECT_FALSE(sadrzi(t, "str.4")) << t;
    // The header shows the range 1 - 3; the pattern allows any spacing around the numbers and the
    // dash.
    EXPECT_TRUE(std::regex_search(t, std::regex("Mjesec:\\s+1\\s*-\\s*3"))) << t;
    // The quarter's regPDV total taken from the database, 351.00, must appear in the PDF.
    EXPECT_TRUE(sadrzi(t, zbir("sum(if(kif_tip='regPDV',uiznos,null))", 1, 3))) << t;
}

TEST_F(KifStampa, RangeWithoutDocumentsWritesNothing) {
    const auto pdf = izlaz("prazno.pdf");
    // The file is removed first, so the check below proves that this call wrote nothing.
    std::filesystem::remove(pdf);
    // February alone has no document: 0 pages and exactly one message.
    EXPECT_EQ(stampajKIFuPdf(rep, kljucevi, 2, 2, pdf, s.prompt), 0);
    EXPECT_EQ(s.prompt.messages, std::vector<std::string>{"Nema podataka za izvještaj!"});
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The year: every KIF document of the year is printed, and the recapitulation's totals are the
// database's sums; a single month prints its own documents only.
TEST_F(KifStampa, YearAndOneMonthShowEveryDocumentAndTheDatabaseTotals) {
    const auto godina = izlaz("kif_1_12.pdf");
    ASSERT_GT(stampajKIFuPdf(rep, kljucevi, 1, 12, godina, s.prompt), 12)
        << ::testing::PrintToString(s.prompt.messages);
    const std::string t = tekstPdfa(godina);
    // Every document of the table, hand-made and generated; only type 2 is outside the book. Each
    // number is matched with whitespace on both sides, so Q-1 is not found inside a longer number.
    const auto dokumenti = conn->query("select extbrojdok, vdokid from dokument");
    for (std::size_t i = 0; i < dokumenti.size(); ++i) {
        const std::string broj = dokumenti.at(i, "extbrojdok").asString();
        const bool uKnjizi = dokumenti.at(i, "vdokid").asInt() != 2;
        EXPECT_EQ(std::regex_search(t, std::regex("\\s" + broj + "\\s")), uKnjizi) << broj;
    }
    // Four year totals must each appear in the PDF: regPDV gross, export, regPDV net rounded per
    // document, and the tax of the three taxed types.
    for (const char* izraz : {"sum(if(kif_tip='regPDV',uiznos,null))", "sum(if(kif_tip='izvoz',uiznos,null))",
                              "sum(if(kif_tip='regPDV',round(uiznos-uporez,2),null))",
                              "sum(if(kif_tip in ('regPDV','neregPDV','interna'),uporez,null))"})
        EXPECT_TRUE(sadrzi(t, zbir(izraz, 1, 12))) << izraz;

    const auto april = izlaz("kif_4.pdf");
    // April alone: its own regPDV total, and none of January's documents.
    ASSERT_GT(stampajKIFuPdf(rep, kljucevi, 4, 4, april, s.prompt), 0);
    const std::string a = tekstPdfa(april);
    EXPECT_TRUE(sadrzi(a, zbir("sum(if(kif_tip='regPDV',uiznos,null))", 4, 4))) << a;
    EXPECT_FALSE(sadrzi(a, "Q-1"));
}

TEST_F(KifStampa, OneMonthAndTheYearByMonths) {
    // pripremiKIFv1 takes the month as text; March holds Q-3 and Q-4 only.
    pripremiKIFv1(rep, kljucevi, "3");
    const auto v1 = izlaz("kif_v1.pdf");
    ASSERT_TRUE(rep.napraviPdf(v1)) << ::testing::PrintToString(s.prompt.messages);
    const std::string t = tekstPdfa(v1);
    EXPECT_TRUE(sadrzi(t, "Q-3") && sadrzi(t, "Q-4") && !sadrzi(t, "Q-1")) << t;

    const auto poMjesecima = izlaz("kif_po_mjesecima.pdf");
    // The year by months: the generated data reach December, while February still gets no section.
    ASSERT_TRUE(stampajKIFpoMjesecima(rep, kljucevi, poMjesecima));
    const std::string m = tekstPdfa(poMjesecima);
    EXPECT_TRUE(sadrzi(m, "Ukupno 12. mjesec") && sadrzi(m, "U K U P N O")) << m;
    EXPECT_FALSE(sadrzi(m, "Ukupno 2. mjesec")) << m;
    EXPECT_TRUE(sadrzi(m, zbir("sum(if(kif_tip in ('regPDV','neregPDV','interna'),uporez,null))", 1, 12)))
        << m;
}

// The period dialog as the two menu prints show it: one month box, or the months from and to,
// both starting from the working month; PDF or the printer, never text printing.
TEST_F(KifStampa, PeriodDialogsOfTheKifPrints) {
    // Builds a fresh dialog for each print, with a fixed working date in May and a search callback
    // that finds nothing.
    auto dijalog = [&] {
        return std::make_unique<DijalogPerioda>(*conn, IzvoriDijaloga{}, 2026, Datum::izSql("2026-05-10"),
                                                true, [](TFPretraga&) { return false; });
    };
    auto v1 = dijalog();
    // The month passed in, 4, fills the box, not the working date's month.
    pripremiDijalogKIFv1(*v1, 4);
    EXPECT_EQ(v1->naslovVrijednosti, "KIF za mjesec");
    EXPECT_EQ(v1->vrijednost, "4");
    EXPECT_FALSE(v1->grupe.period || v1->grupe.partner || v1->grupe.pdvPrijava);
    EXPECT_EQ(v1->ispis.ispis(), Ispis::Pdf);
    EXPECT_FALSE(v1->ispis.vrstaOmogucena());

    auto raspon = dijalog();
    pripremiDijalogKIFa(*raspon, 4);
    // Both ends of the range start at the month passed in.
    EXPECT_EQ(raspon->odMjeseca(), 4);
    EXPECT_EQ(raspon->doMjeseca(), 4);
    // The dates are hidden, so only months can be chosen.
    EXPECT_FALSE(raspon->vidljivostPerioda().datumi);
    EXPECT_FALSE(raspon->grupe.slobodnaVrijednost || raspon->grupe.pdvPrijava);
    EXPECT_EQ(raspon->ispis.ispis(), Ispis::Pdf);
    EXPECT_FALSE(raspon->ispis.vrstaOmogucena());
}

// The rows for a spreadsheet: a header line, ";" between fields, decimal commas, empty nulls.
TEST_F(KifStampa, CsvOfTheQuarter) {
    pripremiKIF(rep, kljucevi, 1, 3);
    const auto csv = izlaz("kif.csv");
    // Four rows, Q-1 to Q-4; Q-5 is outside the keys.
    EXPECT_EQ(pisiCsvKnjige(rep, *conn, s.dm1, csv), 4u);
    std::ifstream f(csv);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string t = ss.str();
    EXPECT_TRUE(t.starts_with(
        "kif_rbr;brdok;datd;pbroj;pnazivim;ui_reg;ui_nereg;ui_int;ui_izv;ui_osp;ui_obp;po_reg;op_sve\r\n"))
        << t;
    // kif_rbr 1, document number, then the date as day.month.year.
    EXPECT_TRUE(sadrzi(t, "1;Q-1;05.01.2026;")) << t;
    // End of Q-1's row: ui_reg 117,00, five empty columns, po_reg 100,00 = 117.00 - 17.00, then
    // op_sve 17,00. Lines end in CRLF.
    EXPECT_TRUE(sadrzi(t, ";117,00;;;;;;100,00;17,00\r\n")) << t;
    // Q-3's row: empty ui_reg, ui_nereg -58,50, five empty columns through po_reg, then op_sve
    // -8,50.
    EXPECT_TRUE(sadrzi(t, ";;-58,50;;;;;;-8,50\r\n")) << t;
}

} // namespace
