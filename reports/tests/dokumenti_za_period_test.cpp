/*
 * Prints two lists for a demo company and checks the text extracted from each PDF: the document
 * list for a period, filtered by partner, document kind and payment, and the statement of open
 * items. It also checks the statement's small formatting helpers directly. The suite registers
 * company 958 once, adds a partner whose name holds quotes and an apostrophe, six documents and
 * the company parameters, and removes the company's databases and rows at the end. Each test opens
 * its own connection to the prodaja database.
 */
#include "core/paths.h"
#include "core/tests/recording_prompt.h"
#include "reports/dokumenti_za_period.h"
#include "reports/izvod_otvorenih_stavki.h"
#include "reports/my_rep.h"
#include "reports/tests/demo_firma.h"
#include "reports/tests/pdf_text.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace velmora;
using namespace velmora::reports;
using velmora::testing::RecordingPrompt;
using velmora::testing::tekstPdfa;

// The finansije database name in SetUp spells this id out, so a change here must be made there
// too.
constexpr int firmaId = 958;

std::filesystem::path izlaz(const std::string& ime) {
    const auto folder = dataFolder() / "dokumenti_za_period_test";
    std::filesystem::create_directories(folder);
    return folder / ime;
}

bool sadrzi(const std::string& tekst, const std::string& dio) {
    return tekst.find(dio) != std::string::npos;
}

// The shipped layouts on a company with documents of March and April.
class ListPrints : public ::testing::Test {
  protected:
    // Documents 1 to 4 fall in March. Document 5, on 1 April, is outside the period. Document 6
    // has kind 0, partner 0, no number and zero amounts. The doubled quote in the partner's name
    // is SQL for an apostrophe.
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Period d.o.o.");
        p->execute(
            R"sql(insert into partner(id,naziv,ulica,mjesto,identbroj) values(90,'O''Hara "Trade" d.o.o.','Obala 1','Mostar','4200000000090'))sql");
        p->execute("insert into "
                   "dokument(id,vdokid,extbrojdok,partnerid,datum,placanjeid,uporez,uiznos,primjedba) values"
                   "(1,1,'1/26',1,'2026-03-02',2,17.00,117.00,null),"
                   "(2,1,'2/26',90,'2026-03-10',2,34.00,234.00,null),"
                   "(3,2,'PR-3/26',1,'2026-03-15',2,8.50,58.50,null),"
                   "(4,3,'OT-4/26',2,'2026-03-31',1,1793755.13,12345678.90,null),"
                   "(5,1,'5/26',1,'2026-04-01',2,1.70,11.70,null),"
                   "(6,0,'',0,'2026-03-20',null,0,0,'#rezervisan id# ws-b')");
        // `replace into` overwrites any existing parameter row with the same id, so the header
        // always shows these values.
        p->execute("replace into parametar(id,value) values('imeFirme','Period d.o.o.'),('ulica','Titova 7'),"
                   "('ostatakAdrese','71000 Sarajevo'),('JIB_JMB','4200000000001')");
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    void SetUp() override {
        conn = velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));
        baze.dbPr = velmora::testing::prodajaDemoFirme(firmaId);
        baze.dbFin = "finansije_958_2026";
    }
    std::unique_ptr<db::Connection> conn;
    BazeIzvjestaja baze;
    RecordingPrompt prompt;
};

// The March total is 117.00 + 234.00 + 58.50 + 12345678.90 = 12346088.40. The zero-amount document
// 6 adds nothing, and document 5 lies outside the period.
TEST_F(ListPrints, PeriodListShowsTheChosenDocumentsAndTheirTotal) {
    struct Slucaj {
        const char* ime;
        std::optional<int> partner, vrsta, placanje;
        std::vector<std::string> ima, nema;
        const char* ukupno;
    } slucajevi[] = {
        {"whole_march",
         {},
         {},
         {},
         {"1/26", "2/26", "PR-3/26", "OT-4/26", "O'Hara \"Trade\" d.o.o.", "12345678.90",
          "01.03.2026 - 31.03.2026", " svi\n"},
         {"5/26"},
         "12346088.40"},
        {"quoted_partner",
         90,
         {},
         {},
         {"2/26", "O'Hara \"Trade\" d.o.o."},
         {"1/26", "PR-3/26", "OT-4/26"},
         "234.00"},
        {"pro_formas", {}, 2, {}, {"PR-3/26", "Predračun"}, {"1/26", "2/26"}, "58.50"},
        {"cash_payment", {}, {}, 1, {"OT-4/26"}, {"1/26", "2/26", "PR-3/26"}, "12345678.90"},
    };
    // Each case gets a fresh report, but the prompt is shared, so the check after the loop covers
    // every case.
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        TMyRep rep(*conn, baze, prompt);
        pripremiDokumenteZaPeriod(
            rep, {"2026-03-01", "2026-03-31", s.partner, s.vrsta, s.placanje, "Period d.o.o."});
        EXPECT_EQ(rep.definicija().naziv, "Dokumenti za period");
        const auto pdf = izlaz(std::string(s.ime) + ".pdf");
        ASSERT_TRUE(rep.napraviPdf(pdf)) << ::testing::PrintToString(prompt.messages);
        const std::string t = tekstPdfa(pdf);
        EXPECT_TRUE(sadrzi(t, "DOKUMENTI ZA PERIOD")) << t;
        EXPECT_TRUE(sadrzi(t, "Period d.o.o.")) << t;
        for (const std::string& dio : s.ima)
            EXPECT_TRUE(sadrzi(t, dio)) << dio << "\n" << t;
        // Absent numbers are searched for with a space on each side, so "1/26" cannot match inside
        // "PR-3/26".
        for (const std::string& dio : s.nema)
            EXPECT_FALSE(sadrzi(t, " " + dio + " ")) << dio << "\n" << t;
        EXPECT_TRUE(sadrzi(t, s.ukupno)) << t;
    }
    EXPECT_TRUE(prompt.messages.empty()) << ::testing::PrintToString(prompt.messages);
}

TEST_F(ListPrints, StatementOfOpenItemsPrintsLargeAndNegativeBalancesInFull) {
    std::map<std::string, std::string> postavke = {{"imeFirme", "Period d.o.o."},
                                                   {"ulica", "Titova 7"},
                                                   {"ostatakAdrese", "71000 Sarajevo"},
                                                   {"JIB_JMB", "4200000000001"}};
    // `count` is checked first, so an unknown key returns an empty string without being inserted
    // into the map.
    auto parametar = [&](const std::string& id) { return postavke.count(id) ? postavke[id] : std::string(); };
    struct Slucaj {
        int partner;
        double saldo;
        const char* tekst;
        const char* naziv;
    } slucajevi[] = {{90, 12345678.9, "12345678.90 KM", "O'Hara \"Trade\" d.o.o."},
                     {1, -150, "-150.00 KM", nullptr}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        TMyRep rep(*conn, baze, prompt);
        // The place and date come from the "ostatakAdrese" parameter, and the balance is shown
        // with two decimals and "KM". The second case has no partner name to check.
        pripremiIOS(rep, izvjestajIOS, {"2026-03-31", s.partner, s.saldo, "Period d.o.o."}, parametar);
        const auto pdf = izlaz("ios_" + std::to_string(s.partner) + ".pdf");
        ASSERT_TRUE(rep.napraviPdf(pdf)) << ::testing::PrintToString(prompt.messages);
        const std::string t = tekstPdfa(pdf);
        EXPECT_TRUE(sadrzi(t, "IZVOD OTVORENIH STAVKI")) << t;
        EXPECT_TRUE(sadrzi(t, s.tekst)) << t;
        EXPECT_TRUE(sadrzi(t, "31.03.2026")) << t;
        EXPECT_TRUE(sadrzi(t, "Sarajevo,31.03.2026")) << t;
        EXPECT_TRUE(sadrzi(t, "4200000000001")) << t;
        if (s.naziv) {
            EXPECT_TRUE(sadrzi(t, s.naziv)) << t;
        }
    }
}

// The place is the last word of the address, with a trailing comma or space dropped, right-aligned
// in ten characters and followed by the date. For example, "88000 Mostar, " becomes four spaces,
// "Mostar", then ",31.03.2026", and an empty address gives ten spaces. A balance always has two
// decimals and no exponent, and -0.001 rounds to "0.00" with no sign.
TEST(StatementKeys, PlaceAndDateAndBalanceTexts) {
    struct Slucaj {
        const char* adresa;
        const char* ocekivano;
    } mjesta[] = {{"71000 Sarajevo", "  Sarajevo,31.03.2026"},
                  {"88000 Mostar, ", "    Mostar,31.03.2026"},
                  {"Banja Luka,Republika Srpska", "    Srpska,31.03.2026"},
                  {"", "          ,31.03.2026"}};
    for (const Slucaj& m : mjesta)
        EXPECT_EQ(mjestoIDatum(m.adresa, "2026-03-31"), m.ocekivano) << m.adresa;
    EXPECT_EQ(saldoIOS(12345678.9), "12345678.90");
    EXPECT_EQ(saldoIOS(-150), "-150.00");
    EXPECT_EQ(saldoIOS(-0.001), "0.00");
    EXPECT_EQ(saldoIOS(1e9), "1000000000.00");
    EXPECT_EQ(datumSaTackama("2026-03-01"), "2026.03.01");
}

} // namespace
