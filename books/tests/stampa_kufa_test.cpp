// The prints of the books of incoming invoices against a registered company: the
// recapitulation of a range of months (one row per month with invoices and the grand total,
// sums equal to the invoices' in cents, a column of nulls stays null), the PDF of one month
// and of a range with monthly sections, an empty range, the year by months and the rows for a
// spreadsheet, for the domestic and the import book alike.

#include "books/stampa_kufa.h"
#include "books/tests/kif_firma.h"
#include "books/tests/kuf_primjer.h"
#include "core/paths.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"
#include "reports/tests/pdf_text.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::books;
using namespace velmora::reports;
using velmora::testing::RadnaStanica;
using velmora::testing::tekstPdfa;

constexpr int firmaId = 941;
using Centi = std::optional<long long>;

std::filesystem::path izlaz(const std::string& ime) {
    const auto folder = dataFolder() / "stampa_kufa_test";
    std::filesystem::create_directories(folder);
    return folder / ime;
}

bool sadrzi(const std::string& tekst, const std::string& dio) {
    return tekst.find(dio) != std::string::npos;
}

Centi centi(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return std::llround(v.asDouble() * 100);
}

std::string iznos(long long c) {
    char t[32];
    std::snprintf(t, sizeof t, "%s%lld.%02lld", c < 0 ? "-" : "", std::llabs(c) / 100, std::llabs(c) % 100);
    return t;
}

const std::vector<std::string> koloneKUFa = {"fi_bp_reg", "fi_bp_ner", "fi_bp_polj", "fiznossap",
                                             "pnaknada",  "ulporez",   "ulpodbitni", "ulpneodbit"};
const std::vector<std::string> koloneUKUFa = {"fi_bp_d", "fi_bp_u", "fiznossap", "ulporez",
                                              "ulp_d",   "ulp_u",   "ulp_neodb"};

// A hand-made first quarter (February without invoices, a row without amounts, an import
// invoice without services), then a generated year from April on.
class KufStampa : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Ulazne d.o.o.");
        p->execute("insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                   "fiznosbezp,fiznossap,pnaknada,ulporez,ulpodbitni,ulpneodbit,dob_kuf) values"
                   "(2026,1,1,'2026-01-04',1,'2026-01-04','D-1',1,100,117,0,17,17,0,'u PDV'),"
                   "(2026,1,2,'2026-01-09',2,'2026-01-09','D-2',1,50,50,0,0,0,0,'van PDV'),"
                   "(2026,3,4,'2026-03-02',3,'2026-03-02','D-4',1,200,210,10,10,10,0,'poljoprivreda'),"
                   "(2026,3,5,'2026-03-12',1,'2026-03-12','D-5',1,0.10,0.12,0,0.02,0,0.02,'u PDV')");
        p->execute(
            "insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid) values"
            "(2026,3,6,'2026-03-20',4,'2026-03-20','D-6',1)");
        p->execute("insert into ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                   "fi_bp_d,fi_bp_u,fiznossap,ulporez,ulp_d,ulp_u,ulp_neodb) values"
                   "(2026,1,3,'2026-01-15',5,'2026-01-15','U-3',1,1000,200,1404,204,170,34,0),"
                   "(2026,3,7,'2026-03-25',5,'2026-03-25','U-7',1,500,null,585,85,0,null,85)");
        velmora::testing::upisiPrimjerKUFa(*p, 600, 2026, 100);
        for (const char* tabela : {"kuf", "ukuf"})
            p->execute(std::string("update ") + tabela + " set mjesec=mjesec+3 where rbr>=100 and mjesec<=9");
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    KljuceviKnjige kljucevi{"Ulazne d.o.o.", 2026, "(1,5)"};
    RadnaStanica s{firmaId};
    reports::TMyRep rep{s.dm1.konekcija(), reports::bazeFirme(s.dm1), s.prompt};
    std::unique_ptr<db::Connection> conn =
        velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));

    db::ResultSet upit(const std::string& tekst) {
        return conn->query(reports::ubaciParametre(tekst, rep.kljucevi(), reports::bazeFirme(s.dm1), *conn));
    }
    // The grand total of a column over the invoices of a book and range, in cents.
    long long ukupno(const std::string& tabela, const std::string& izraz, int od, int doM) {
        return *centi(conn->query("select round(sum(" + izraz + "),2) z from " + tabela +
                                  " where godina=2026 and mjesec between " + std::to_string(od) + " and " +
                                  std::to_string(doM))
                          .at(0, "z"));
    }
};

// The quarter: one row per month with invoices, then the total; a sum over nulls only is null,
// a category without invoices in a month is 0.
TEST_F(KufStampa, RecapitulationOfTheFirstQuarter) {
    const struct {
        const char* knjiga;
        std::vector<std::string> kolone;
        std::vector<std::pair<const char*, std::vector<Centi>>> redovi;
    } slucajevi[] = {
        {"KUF",
         koloneKUFa,
         {{"Ukupno 1. mjesec", {10000, 5000, 0, 16700, 0, 1700, 1700, 0}},
          {"Ukupno 3. mjesec", {10, 0, 20000, 21012, 1000, 1002, 1000, 2}},
          {" --- U K U P N O ---", {10010, 5000, 20000, 37712, 1000, 2702, 2700, 2}}}},
        {"UKUF",
         koloneUKUFa,
         {{"Ukupno 1. mjesec", {100000, 20000, 140400, 20400, 17000, 3400, 0}},
          {"Ukupno 3. mjesec", {50000, std::nullopt, 58500, 8500, 0, std::nullopt, 8500}},
          {" --- U K U P N O ---", {150000, 20000, 198900, 28900, 17000, 3400, 8500}}}},
    };
    for (const auto& slucaj : slucajevi) {
        SCOPED_TRACE(slucaj.knjiga);
        pripremiKnjigu(rep, *opisKnjige(slucaj.knjiga), kljucevi, 1, 3);
        const auto r = upit(getUpitRekMjesKIFKUF(slucaj.knjiga, 1, 3));
        ASSERT_EQ(r.size(), slucaj.redovi.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            SCOPED_TRACE(slucaj.redovi[i].first);
            EXPECT_EQ(r.at(i, "pnaziv").asString(), slucaj.redovi[i].first);
            for (const char* prazno : {"rbr", "brfakture", "datf", "pbroj"})
                EXPECT_TRUE(r.at(i, prazno).isNull()) << prazno;
            for (std::size_t k = 0; k < slucaj.kolone.size(); ++k)
                EXPECT_EQ(centi(r.at(i, slucaj.kolone[k])), slucaj.redovi[i].second[k]) << slucaj.kolone[k];
        }
    }
}

// The year: each month's recapitulation row and the grand total equal, to the cent, the sums
// of the rows the layout prints for that range.
TEST_F(KufStampa, RecapitulationOfTheYearEqualsTheSumOfThePrintedRows) {
    for (const auto& [knjiga, kolone] : {std::pair{"KUF", koloneKUFa}, std::pair{"UKUF", koloneUKUFa}}) {
        SCOPED_TRACE(knjiga);
        pripremiKnjigu(rep, *opisKnjige(knjiga), kljucevi, 1, 12);
        const auto redovi = upit(rep.definicija().upitd);
        ASSERT_GT(redovi.size(), 100u);
        std::map<int, std::vector<long long>> poMjesecu; // month 0: the year
        for (std::size_t i = 0; i < redovi.size(); ++i)
            for (int m : {static_cast<int>(redovi.at(i, "mjesec").asInt()), 0}) {
                auto& zbir = poMjesecu[m];
                zbir.resize(kolone.size());
                for (std::size_t k = 0; k < kolone.size(); ++k)
                    zbir[k] += centi(redovi.at(i, kolone[k])).value_or(0);
            }
        const auto r = upit(getUpitRekMjesKIFKUF(knjiga, 1, 12));
        ASSERT_EQ(r.size(), poMjesecu.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            const int m = r.at(i, "mjesec").isNull() ? 0 : static_cast<int>(r.at(i, "mjesec").asInt());
            SCOPED_TRACE(m);
            ASSERT_TRUE(poMjesecu.count(m));
            for (std::size_t k = 0; k < kolone.size(); ++k)
                EXPECT_EQ(centi(r.at(i, kolone[k])).value_or(0), poMjesecu[m][k]) << kolone[k];
        }
        EXPECT_TRUE(r.at(r.size() - 1, "mjesec").isNull());
    }
}

// Months 1 to 3 in one PDF: each month its own section, then the recapitulation, the pages
// numbered on; one month is the engine's own print without a recapitulation.
TEST_F(KufStampa, QuarterAndOneMonthPdf) {
    const struct {
        KnjigaKUFa knjiga;
        const char* naslov;
        std::vector<const char*> kvartal, mart, neMart;
        const char* ukupnoKvartala;
    } slucajevi[] = {
        {KnjigaKUFa::domaca,
         "KNJIGA ULAZNIH FAKTURA (KUF)",
         {"D-1", "D-2", "D-4", "D-5", "D-6", "200123450008"},
         {"D-4", "D-5", "D-6"},
         {"D-1", "U-3"},
         "377.12"},
        {KnjigaKUFa::uvoz,
         "KNJIGA ULAZNIH FAKTURA - UVOZ",
         {"U-3", "U-7"},
         {"U-7"},
         {"U-3", "D-4"},
         "1989.00"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.naslov);
        const auto pdf = izlaz(std::string(c.naslov).substr(0, 3) + "_1_3.pdf");
        const int strana = stampajKUFuPdf(rep, c.knjiga, kljucevi, 1, 3, pdf, s.prompt);
        ASSERT_EQ(strana, 3) << ::testing::PrintToString(s.prompt.messages);
        const std::string t = tekstPdfa(pdf);
        for (const char* dio : c.kvartal)
            EXPECT_TRUE(sadrzi(t, dio)) << dio << "\n" << t;
        for (const char* dio : {"Ukupno 1. mjesec", "Ukupno 3. mjesec", "U K U P N O", "str.1\n", "str.3\n",
                                "Ulazne d.o.o.", "Ukupno sa prenosom:"})
            EXPECT_TRUE(sadrzi(t, dio)) << dio << "\n" << t;
        EXPECT_TRUE(sadrzi(t, c.naslov)) << t;
        EXPECT_TRUE(sadrzi(t, c.ukupnoKvartala)) << t;
        EXPECT_FALSE(sadrzi(t, "Ukupno 2. mjesec") || sadrzi(t, "str.4")) << t;
        EXPECT_TRUE(std::regex_search(t, std::regex("Mjesec:\\s+1\\s*-\\s*3"))) << t;

        const auto mart = izlaz("mart.pdf");
        ASSERT_EQ(stampajKUFuPdf(rep, c.knjiga, kljucevi, 3, 3, mart, s.prompt), 1);
        const std::string m = tekstPdfa(mart);
        for (const char* dio : c.mart)
            EXPECT_TRUE(sadrzi(m, dio)) << dio << "\n" << m;
        for (const char* dio : c.neMart)
            EXPECT_FALSE(sadrzi(m, dio)) << dio << "\n" << m;
        EXPECT_FALSE(sadrzi(m, "U K U P N O")) << m;
    }
}

// February alone, has no invoices in
// either book: the message, and no file.
TEST_F(KufStampa, MonthWithoutInvoicesWritesNothing) {
    for (KnjigaKUFa knjiga : {KnjigaKUFa::domaca, KnjigaKUFa::uvoz}) {
        const auto pdf = izlaz("prazno.pdf");
        std::filesystem::remove(pdf);
        s.prompt.messages.clear();
        EXPECT_EQ(stampajKUFuPdf(rep, knjiga, kljucevi, 2, 2, pdf, s.prompt), 0);
        EXPECT_EQ(s.prompt.messages, std::vector<std::string>{"Nema podataka za izvještaj!"});
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

// The year as a range and by months: every invoice of the book is printed once the range
// covers it, and the grand totals are the database's.
TEST_F(KufStampa, YearAndYearByMonthsShowEveryInvoiceAndTheDatabaseTotals) {
    const struct {
        KnjigaKUFa knjiga;
        const char* tabela;
        std::vector<std::string> izrazi;
    } slucajevi[] = {
        {KnjigaKUFa::domaca,
         "kuf",
         {"if(dob_kuf='u PDV',fiznosbezp,0)", "if(dob_kuf='poljoprivreda',fiznosbezp,0)", "fiznossap",
          "ulporez", "ulpneodbit"}},
        {KnjigaKUFa::uvoz, "ukuf", {"fi_bp_d", "fi_bp_u", "fiznossap", "ulp_d", "ulp_neodb"}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.tabela);
        const auto godina = izlaz(std::string(c.tabela) + "_1_12.pdf");
        // Eleven months with invoices, each at least a page, and the recapitulation.
        ASSERT_GE(stampajKUFuPdf(rep, c.knjiga, kljucevi, 1, 12, godina, s.prompt), 12)
            << ::testing::PrintToString(s.prompt.messages);
        const std::string t = tekstPdfa(godina);
        const auto fakture = conn->query(std::string("select brfakture from ") + c.tabela);
        for (std::size_t i = 0; i < fakture.size(); ++i) {
            const std::string broj = fakture.at(i, "brfakture").asString();
            EXPECT_TRUE(std::regex_search(t, std::regex("\\s" + broj + "\\s"))) << broj;
        }
        const auto poMjesecima = izlaz(std::string(c.tabela) + "_po_mjesecima.pdf");
        ASSERT_TRUE(stampajKUFpoMjesecima(rep, c.knjiga, kljucevi, poMjesecima));
        const std::string m = tekstPdfa(poMjesecima);
        EXPECT_TRUE(sadrzi(m, "Ukupno 12. mjesec") && sadrzi(m, "U K U P N O")) << m;
        EXPECT_FALSE(sadrzi(m, "Ukupno 2. mjesec")) << m;
        for (const auto& izraz : c.izrazi) {
            const std::string zbir = iznos(ukupno(c.tabela, izraz, 1, 12));
            EXPECT_TRUE(sadrzi(t, zbir)) << izraz << " " << zbir;
            EXPECT_TRUE(sadrzi(m, zbir)) << izraz << " " << zbir;
        }
    }
}

// The rows for a spreadsheet: a header line, ";" between fields, decimal commas, empty nulls.
TEST_F(KufStampa, CsvOfTheQuarter) {
    const struct {
        const char* knjiga;
        std::size_t redova;
        const char* zaglavlje;
        std::vector<const char*> dijelovi;
    } slucajevi[] = {
        {"KUF",
         5,
         "pnaziv;mjesec;rbr;brfakture;datf;pbroj;fi_bp_reg;fi_bp_ner;fi_bp_polj;fiznossap;pnaknada;ulporez;"
         "ulpodbitni;ulpneodbit\r\n",
         {";1;1;D-1;04.01.2026;200123450008;100,00;;;117,00;0,00;17,00;17,00;0,00\r\n",
          ";3;6;D-6;20.03.2026;"}},
        {"UKUF",
         2,
         "pnaziv;mjesec;rbr;brfakture;datf;pbroj;fi_bp_d;fi_bp_u;fiznossap;ulporez;ulp_d;ulp_u;ulp_neodb\r\n",
         {";3;7;U-7;25.03.2026;", ";500,00;;585,00;85,00;0,00;;85,00\r\n"}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.knjiga);
        pripremiKnjigu(rep, *opisKnjige(c.knjiga), kljucevi, 1, 3);
        const auto csv = izlaz(std::string(c.knjiga) + ".csv");
        EXPECT_EQ(pisiCsvKnjige(rep, *conn, s.dm1, csv), c.redova);
        std::ifstream f(csv);
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string t = ss.str();
        EXPECT_TRUE(t.starts_with(c.zaglavlje)) << t;
        for (const char* dio : c.dijelovi)
            EXPECT_TRUE(sadrzi(t, dio)) << dio << "\n" << t;
    }
}

} // namespace
