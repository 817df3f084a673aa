// The supplement window against a registered company: the header boxes from the settings, the
// two states and the period moved only while choosing, the boxes filled from the month's
// computation, a failing computation said and the window left choosing with its boxes, the
// stock from the ledger with rows marked off in the quick view, the keys of the print and the
// workbook of the boxes as typed.

#include "books/dodatak_pdv_prijave.h"
#include "books/excel_dodatka.h"
#include "books/tests/kif_firma.h"
#include "catalogue/brzi_pregled.h"
#include "core/bosnian_number.h"
#include "core/db/data_set.h"
#include "core/db/error.h"
#include "core/paths.h"
#include "core/workbook.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"
#include "reports/tests/pdf_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::reports;
using namespace velmora::books;
using velmora::testing::RadnaStanica;

// Besides registering the company, the number appears inside literals further down: the ledger
// database "finansije_935_2026" and the workbook name "dpdv_f935_g2026m05.xlsx". Changing it means
// changing those too.
constexpr int firmaId = 935;

// The suite setup registers the company and its May data once. Each test then gets a fresh
// workstation `s`, a fresh working connection and the header settings rewritten by SetUp.
class Dodatak : public ::testing::Test {
  protected:
    // The expected supply amounts are each total less its VAT. Row 6 gets 1170 - 170 = 1000,00 and
    // row 9 gets -117 - (-17) = -100,00. The 234 invoice has dpdv 0, so it lands in no supplement
    // row.
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Dodatak d.o.o.");
        // May: a registered buyer in supplement row 6, one in no row, a credit note in row 9;
        // a domestic purchase in row 2, an import in row 4.
        p->execute(
            "insert into dokument(vdokid,partnerid,datum,kif_tip,uiznos,uporez,dpdv,kif_mjesec,kif_rbr)"
            " values(1,1,'2026-05-05','regPDV',1170,170,6,0,1),"
            "(1,1,'2026-05-06','regPDV',234,34,0,0,2),"
            "(1,1,'2026-05-07','regPDV',-117,-17,9,0,3)");
        // This purchase book row has dpdv 2, which puts 400 without VAT and 68 deductible VAT into
        // purchase row 2.
        p->execute("insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                   "fiznosbezp,pnaknada,ulpodbitni,dob_kuf,dpdv) values"
                   "(2026,5,1,'2026-05-02',3,'2026-05-01','D-1',1,400,0,68,'u PDV',2)");
        // This import row has dpdv 4. Its amount box reads 234 - 34 = 200,00 and its VAT box reads
        // 34,00.
        p->execute("insert into ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                   "fiznossap,ulporez,ulp_d,ulp_u,ulp_neodb,dpdv) values"
                   "(2026,5,2,'2026-05-02',5,'2026-05-01','U-2',1,234,34,34,0,0,4)");
        // The ledger lives in its own per-company, per-year database.
        auto fin = velmora::testing::connectToTestServer("finansije_935_2026");
        // Only 1320 and 3150 match the stock setting "13;310:319". 1010 starts with "10" and 2110
        // is a customer account.
        fin->execute("insert into konto(id,naziv) values('1320','Roba u prometu'),('1010','Sirovine'),"
                     "('3150','Gotovi proizvodi'),('2110','Kupci')");
        // A single order holds all the ledger entries; each entry carries its own date.
        fin->execute("insert into nalog(id,vnalid,datum) values(1,1,'2026-01-10')");
        // Within May the stock rows come out as follows. 1320 for partner 1 nets 1000 - 200 = 800,
        // 1320 for partner 2 has 50,50 owed, and 3150 has 300. The total is 800 + 300 - 50,50 =
        // 1049,50. The June entry of 5000 lies past the month's end and is left out.
        fin->execute("insert into konnal(nalogid,rbr,kontoid,partnerid,duguje,potrazuje,datum) values"
                     "(1,1,'1320',1,1000,200,'2026-02-10'),(1,2,'1320',2,0,50.5,'2026-05-31'),"
                     "(1,3,'3150',0,300,0,'2026-03-01'),(1,4,'2110',2,999,0,'2026-05-02'),"
                     "(1,5,'1010',1,70,0,'2026-04-01'),(1,6,'1320',1,5000,0,'2026-06-01')");
    }
    // Removes the company through a fresh server connection, since the fixture's members are gone
    // by now.
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    // The header boxes are read from these settings. "zaok_dPdv" is the rounding that
    // FailedComputationStaysChoosing breaks, and "uslovZaKontaZalihe" selects the stock accounts.
    void SetUp() override {
        for (const auto& [id, v] :
             std::map<std::string, std::string>{{"JIB_JMB", "4200000000009"},
                                                {"porBroj", "200000000009"},
                                                {"ulica", "Titova 7"},
                                                {"ostatakAdrese", "71000 Sarajevo, BiH"},
                                                {"telefonFirme", "033 123 456"},
                                                {"vrstaDjelatnosti", "trgovina"},
                                                {"preteznaDjelatnost", "47.11"},
                                                {"firma_direktor", "Ana Anić"},
                                                {"zaok_dPdv", "2"},
                                                {"uslovZaKontaZalihe", "13;310:319"}})
            s.dm1.setParam(id, v);
    }
    // Declaration order matters here: `s` and `lokalni` must be built before `lokalnaOtvorena`,
    // whose initializer uses both.
    RadnaStanica s{firmaId};
    // The working database, as in the program: not the company database.
    TDMlokalni lokalni;
    // Only HeaderBoxesFromTheSettings asserts that the working connection opened; the other tests
    // rely on it silently.
    bool lokalnaOtvorena = lokalni.srediKonekciju(s.prompt);
    // "(1,5)" is the list of document kinds, and "2026-06-09" comes back in the date box as
    // "09.06.2026". The month defaults to May, where all the seeded rows lie.
    std::unique_ptr<TFdPdv> prozor(int mjesec = 5) {
        return std::make_unique<TFdPdv>(s.dm1, lokalni.konekcija(), s.prompt, "Dodatak d.o.o.", "(1,5)",
                                        firmaId, mjesec, "2026-06-09");
    }
};

// Each case drops or changes some settings and checks every header box. A missing street or place
// also raises exactly one warning.
TEST_F(Dodatak, HeaderBoxesFromTheSettings) {
    ASSERT_TRUE(lokalnaOtvorena);
    const struct {
        const char* ime;
        std::map<std::string, std::string> postavke;
        const char *idBroj, *adresa, *mjesto;
        bool upozorenje;
    } slucajevi[] = {
        {"All", {}, "4200000000009", "Titova 7 71000 Sarajevo, BiH", "Sarajevo, BiH", false},
        {"NoJib", {{"JIB_JMB", ""}}, "200000000009", "Titova 7 71000 Sarajevo, BiH", "Sarajevo, BiH", false},
        {"PlaceWithoutPostalCode",
         {{"ostatakAdrese", "Mostar"}},
         "4200000000009",
         "Titova 7 Mostar",
         "Mostar",
         false},
        {"NoStreet", {{"ulica", ""}}, "4200000000009", "71000 Sarajevo, BiH", "Sarajevo, BiH", true},
        {"NoPlace", {{"ostatakAdrese", ""}}, "4200000000009", "Titova 7", "", true},
    };
    // Cases share one workstation, so each one starts from a fresh SetUp that restores the
    // settings an earlier case deleted.
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.ime);
        SetUp();
        for (const auto& [id, v] : c.postavke) {
            // An empty value deletes the parameter row rather than storing "", so the case tests a
            // setting that is absent.
            if (v.empty())
                s.dm1.konekcija().execute("delete from parametar where id=" + s.dm1.konekcija().quote(id));
            else
                s.dm1.setParam(id, v);
        }
        s.prompt.messages.clear();
        const auto p = prozor();
        EXPECT_EQ(p->polja.naziv, "Dodatak d.o.o.");
        EXPECT_EQ(p->polja.idBroj, c.idBroj);
        EXPECT_EQ(p->polja.adresa, c.adresa);
        // The place box is the rest of the address with its postal code dropped: "71000 Sarajevo,
        // BiH" gives "Sarajevo, BiH".
        EXPECT_EQ(p->polja.mjesto, c.mjesto);
        EXPECT_EQ(p->polja.telefon, "033 123 456");
        EXPECT_EQ(p->polja.djelatnost, "trgovina");
        EXPECT_EQ(p->polja.preteznaDjelatnost, "47.11");
        EXPECT_EQ(p->polja.periodOd, "01.05.2026");
        EXPECT_EQ(p->polja.periodDo, "31.05.2026");
        EXPECT_EQ(p->polja.datum, "09.06.2026");
        EXPECT_EQ(p->polja.odgovornoLice, "Ana Anić");
        EXPECT_EQ(s.prompt.messages.size(), c.upozorenje ? 1u : 0u)
            << ::testing::PrintToString(s.prompt.messages);
        // Opening the window writes no setting back; for a deleted setting getParam still yields
        // "".
        for (const auto& [id, v] : c.postavke)
            EXPECT_EQ(s.dm1.getParam(id), v) << id << " stays as it was";
    }
}

// The cases cover several edges. January minus one wraps to December 2025. February 2024 has 29
// days. Working month 13 falls back to January of the window's year.
TEST_F(Dodatak, PeriodMovesOnlyWhileChoosing) {
    const struct {
        int radni;
        std::vector<int> pomaci;
        const char *od, *doDana;
    } slucajevi[] = {
        {5, {-1}, "01.04.2026", "30.04.2026"},           {1, {-1}, "01.12.2025", "31.12.2025"},
        {12, {1}, "01.01.2027", "31.01.2027"},           {3, {-1}, "01.02.2026", "28.02.2026"},
        {3, {-12, -12, -1}, "01.02.2024", "29.02.2024"}, {13, {}, "01.01.2026", "31.01.2026"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.od);
        auto p = prozor(c.radni);
        EXPECT_EQ(p->stanje(), TFdPdv::Stanje::biranje);
        EXPECT_EQ(p->natpisDugmeta(), "GENERIŠI");
        EXPECT_FALSE(p->iznosiVidljivi());
        for (int m : c.pomaci)
            EXPECT_TRUE(p->pomjeriPeriod(m));
        EXPECT_EQ(p->polja.periodOd, c.od);
        EXPECT_EQ(p->polja.periodDo, c.doDana);
    }
    // Once generated, the period is locked. Pressing the button again returns to choosing but
    // keeps the amounts, and only then does the period move again.
    auto p = prozor();
    ASSERT_TRUE(p->ColorBitBtn3Click({}));
    EXPECT_EQ(p->stanje(), TFdPdv::Stanje::generisano);
    EXPECT_EQ(p->natpisDugmeta(), "PROMIJENI");
    EXPECT_TRUE(p->iznosiVidljivi());
    EXPECT_FALSE(p->pomjeriPeriod(1));
    EXPECT_EQ(p->polja.periodOd, "01.05.2026");
    const std::string iznos = p->polja.isporuka(6).iznos;
    ASSERT_TRUE(p->ColorBitBtn3Click({}));
    EXPECT_EQ(p->stanje(), TFdPdv::Stanje::biranje);
    EXPECT_EQ(p->natpisDugmeta(), "GENERIŠI");
    EXPECT_EQ(p->polja.isporuka(6).iznos, iznos) << "the amounts stay until the next generation";
    EXPECT_TRUE(p->pomjeriPeriod(1));
}

TEST_F(Dodatak, GenerationFillsTheBoxesOfTheMonth) {
    const struct {
        int mjesec;
        // A key is a row number followed by "i" for the amount box or "p" for the VAT box. An
        // empty expected value means the row has no such column.
        std::map<std::string, std::string> isporuke, nabavke; // "6i" amount, "6p" VAT of row 6
    } slucajevi[] = {
        {5,
         {{"1i", "0,00"},
          {"6i", "1000,00"},
          {"6p", "170,00"},
          {"7i", ""},
          {"7p", "0,00"},
          {"9i", "-100,00"},
          {"9p", "-17,00"},
          {"10i", ""},
          {"10p", "0,00"}},
         {{"1i", "0,00"},
          {"1p", ""},
          {"2i", "400,00"},
          {"2p", "68,00"},
          {"4i", "200,00"},
          {"4p", "34,00"},
          {"9i", ""},
          {"9p", "0,00"}}},
        // A month without any row: every box with a column reads 0,00.
        {7, {{"6i", "0,00"}, {"6p", "0,00"}, {"9p", "0,00"}}, {{"2p", "0,00"}, {"4i", "0,00"}}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.mjesec);
        auto p = prozor(c.mjesec);
        ASSERT_TRUE(p->ColorBitBtn3Click({}));
        for (const auto& [k, v] : c.isporuke) {
            // std::stoi reads only the leading digits, so "10p" gives row 10.
            const auto& red = p->polja.isporuka(std::stoi(k));
            EXPECT_EQ(k.back() == 'i' ? red.iznos : red.pdv, v) << "supplies " << k;
        }
        for (const auto& [k, v] : c.nabavke) {
            const auto& red = p->polja.nabavka(std::stoi(k));
            EXPECT_EQ(k.back() == 'i' ? red.iznos : red.pdv, v) << "purchases " << k;
        }
    }
}

// A computation that fails (a rounding setting that is no number, a ledger database that is
// not there): said, the window stays choosing, the boxes keep what they held.
TEST_F(Dodatak, FailedComputationStaysChoosing) {
    const struct {
        const char* ime;
        const char* zaokruzivanje;
        const char* finansije;
        const char* poruka;
    } slucajevi[] = {
        {"BadRounding", "pola", nullptr, "zaok_dPdv"},
        {"NoLedgerDatabase", "2", "finansije_nema_935", "nije generisan"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.ime);
        // The bad case sets a rounding setting that is no number; the second case puts back "2".
        s.dm1.setParam("zaok_dPdv", c.zaokruzivanje);
        // The ledger database name is saved and restored right after the click, so the later case
        // and the check of the message run against the real database.
        const std::string fin = s.dm1.dbFin;
        if (c.finansije) s.dm1.dbFin = c.finansije;
        auto p = prozor();
        // These boxes are pre-filled to prove that a failed computation leaves them untouched.
        p->polja.isporuka(6).iznos = "77,00";
        p->polja.zalihe = "5,00";
        s.prompt.messages.clear();
        EXPECT_FALSE(p->ColorBitBtn3Click({}));
        s.dm1.dbFin = fin;
        ASSERT_EQ(s.prompt.messages.size(), 1u);
        EXPECT_NE(s.prompt.messages[0].find(c.poruka), std::string::npos) << s.prompt.messages[0];
        EXPECT_EQ(p->stanje(), TFdPdv::Stanje::biranje);
        EXPECT_EQ(p->natpisDugmeta(), "GENERIŠI");
        EXPECT_EQ(p->polja.isporuka(6).iznos, "77,00");
        EXPECT_EQ(p->polja.zalihe, "5,00");
        // With no breakdown built, the account specification has nothing to show and returns
        // false.
        EXPECT_FALSE(p->specifikacijaKontaZalihe({}));
    }
    // Restores the rounding that the last loop iteration left in place.
    s.dm1.setParam("zaok_dPdv", "2");
}

// A failure while the stock breakdown is shown (its rows cannot be read): said, the window
// stays choosing and no box has changed, the amounts of the month included.
TEST_F(Dodatak, FailureWhileShowingTheStockStaysChoosing) {
    auto p = prozor();
    p->polja.isporuka(6).iznos = "77,00";
    p->polja.zalihe = "5,00";
    s.prompt.messages.clear();
    // The callback throws while the breakdown is being shown, as if its rows could not be read.
    EXPECT_FALSE(p->ColorBitBtn3Click(
        [](catalogue::BrziPregled&) { throw db::DbError(0, "Tabela finspec se ne može pročitati."); }));
    ASSERT_EQ(s.prompt.messages.size(), 1u);
    EXPECT_NE(s.prompt.messages[0].find("finspec se ne može"), std::string::npos) << s.prompt.messages[0];
    EXPECT_EQ(p->stanje(), TFdPdv::Stanje::biranje);
    EXPECT_EQ(p->polja.isporuka(6).iznos, "77,00");
    EXPECT_EQ(p->polja.zalihe, "5,00");
}

// The stock: the accounts of the setting ("13" and 310 to 319) up to the end of the month, one
// row per account and partner; a row marked off in the quick view leaves the value.
TEST_F(Dodatak, StockFromTheLedgerWithRowsMarkedOff) {
    auto p = prozor();
    // A null side prints as empty, which is why a row reads "1320//50,50/DA" when it has nothing
    // owed.
    const auto iznos = [](const db::Value& v) {
        return v.isNull() ? std::string() : napisiBroj(v.asDouble(), 2);
    };
    std::vector<std::string> redovi;
    std::string naslov;
    ASSERT_TRUE(p->ColorBitBtn3Click([&](catalogue::BrziPregled& pregled) {
        naslov = pregled.naslov();
        EXPECT_TRUE(pregled.oznacavanje());
        db::DataSet& d = pregled.podaci();
        for (d.first(); !d.eof(); d.next())
            redovi.push_back(d.field("kontoid").asString() + "/" + iznos(d.field("sdug")) + "/" +
                             iznos(d.field("spot")) + "/" + d.field("izabran").asString());
    }));
    EXPECT_EQ(naslov, "PREGLED: SPECIFIKACIJA KONTA - ZALIHE");
    // Sorted because the order of the breakdown's rows is not what is being tested.
    std::sort(redovi.begin(), redovi.end());
    EXPECT_EQ(redovi, (std::vector<std::string>{"1320//50,50/DA", "1320/800,00//DA", "3150/300,00//DA"}));
    // 800 + 300 - 50,50, with every row still chosen.
    EXPECT_EQ(p->polja.zalihe, "1049,50");

    // "specifikacija konta": the same rows; the row of 800 marked off, the value without it.
    ASSERT_TRUE(p->specifikacijaKontaZalihe([&](catalogue::BrziPregled& pregled) {
        db::DataSet& d = pregled.podaci();
        EXPECT_EQ(d.recordCount(), 3u);
        // The row of 800 is found by its amount, since its position in the data set is not fixed.
        std::size_t red = 0, i = 0;
        for (d.first(); !d.eof(); d.next(), ++i)
            if (iznos(d.field("sdug")) == "800,00") red = i;
        // Double-clicking the row marks it off.
        EXPECT_TRUE(pregled.dvostrukiKlik(red));
    }));
    // 1049,50 less the marked-off 800.
    EXPECT_EQ(p->polja.zalihe, "249,50");
    // The next generation builds the breakdown anew, every row chosen again.
    ASSERT_TRUE(p->ColorBitBtn3Click({}));
    // The first click returns to choosing; the second generates again and rebuilds the breakdown,
    // so every row is chosen once more.
    ASSERT_TRUE(p->ColorBitBtn3Click({}));
    EXPECT_EQ(p->polja.zalihe, "1049,50");
}

// "99" matches no ledger account. The quick view is never opened, one message is shown and the
// stock reads 0,00.
TEST_F(Dodatak, NoStockAccountsIsSaid) {
    s.dm1.setParam("uslovZaKontaZalihe", "99");
    auto p = prozor();
    bool prikazan = false;
    ASSERT_TRUE(p->ColorBitBtn3Click([&](catalogue::BrziPregled&) { prikazan = true; }))
        << ::testing::PrintToString(s.prompt.messages);
    EXPECT_FALSE(prikazan);
    EXPECT_EQ(s.prompt.messages, std::vector<std::string>{"Nisu pronađena stanja konta zalihe!"});
    EXPECT_EQ(p->polja.zalihe, "0,00");
}

// The print's keys and the workbook read the boxes as typed.
TEST_F(Dodatak, PrintKeysAndWorkbookTakeTheBoxesAsTyped) {
    auto p = prozor();
    ASSERT_TRUE(p->ColorBitBtn3Click({}));
    // A typed string with a thousands separator; the keys and the workbook must keep it as typed,
    // unparsed.
    p->polja.isporuka(6).iznos = "1.234,50";
    p->polja.naziv = "Dodatak ispravljeno";
    std::map<std::string, std::string> k;
    for (const auto& [ime, v] : kljuceviDodatka(p->polja))
        k[ime] = v;
    EXPECT_EQ(k["p1"], "Dodatak ispravljeno");
    // With 13 digits only the last 12 are kept: "4200000000009" gives "200000000009".
    EXPECT_EQ(k["p2"], "200000000009") << "the last 12 of 13";
    // Amounts are right-aligned to 13 characters: 5 spaces plus "1.234,50".
    EXPECT_EQ(k["i_k61"], "     1.234,50");
    EXPECT_EQ(k["i_k62"], "       170,00");
    EXPECT_EQ(k["i_k102"], "         0,00");
    EXPECT_EQ(k["u_k42"], "        34,00");
    EXPECT_EQ(k["zalihe"], "      1049,50");
    EXPECT_EQ(k.count("i_k71"), 0u) << "row 7 has no amount column";
    // The period keys split the start date into day, month and year and keep only the day of its
    // end: "01" + "05" + "2026" + "31".
    EXPECT_EQ(k["p7d"] + k["p7m"] + k["p7g"] + k["p8d"], "01052026"
                                                         "31");
    p->polja.idBroj = "12345";
    p->polja.zalihe = "12345678901234,00";
    for (const auto& [ime, v] : kljuceviDodatka(p->polja))
        k[ime] = v;
    EXPECT_EQ(k["p2"], "12345") << "shorter than 13: as typed";
    // A 17-character value is cut from the left to its last 13.
    EXPECT_EQ(k["zalihe"], "5678901234,00") << "cut to its last 13";

    // With macros turned off the workbook is written as plain .xlsx.
    s.dm1.setParam("dPdvExcelSaMakrom", "ne");
    const auto cilj = p->kreirajExcel({});
    ASSERT_TRUE(cilj) << ::testing::PrintToString(s.prompt.messages);
    EXPECT_EQ(cilj->filename(), "dpdv_f935_g2026m05.xlsx");
    const Workbook knjiga = Workbook::open(*cilj);
    // F18 holds row 6's amount exactly as it was typed.
    EXPECT_EQ(knjiga.sheet(listDodatka).cell("F18"), "1.234,50");
    EXPECT_EQ(knjiga.sheet(listDodatka).cell("B4"), "Dodatak ispravljeno");
}

// The print: every box in its place on the form, the header and the period, the amounts of
// the rows right-aligned beside their captions, a row without a column left grey.
TEST_F(Dodatak, PrintOfTheSupplement) {
    auto p = prozor();
    ASSERT_TRUE(p->ColorBitBtn3Click({}));
    p->polja.telefon = "033 999 888";
    // The report is built on the company's own connection and databases, unlike the window, which
    // uses the working connection.
    reports::TMyRep rep(s.dm1.konekcija(), reports::bazeFirme(s.dm1), s.prompt);
    const auto folder = dataFolder() / "dodatak_pdv_prijave_test";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(p->stampaj(rep, folder / "maj.pdf")) << ::testing::PrintToString(s.prompt.messages);
    const std::string tekst = velmora::testing::tekstPdfa(folder / "maj.pdf");
    // The line holding `natpis` with its neighbours: a caption of two lines has its boxes
    // between them.
    std::vector<std::string> linije;
    std::istringstream in(tekst);
    for (std::string l; std::getline(in, l);)
        linije.push_back(l);
    // A two-line caption has its boxes on the line between its halves, so the line above and the
    // line below are returned too. An empty result means the caption was not found.
    const auto red = [&](const std::string& natpis) {
        for (std::size_t i = 0; i < linije.size(); ++i)
            if (linije[i].find(natpis) != std::string::npos)
                return (i ? linije[i - 1] : "") + "\n" + linije[i] + "\n" +
                       (i + 1 < linije.size() ? linije[i + 1] : "");
        return std::string();
    };
    const struct {
        const char* natpis;
        std::vector<const char*> dijelovi;
    } redovi[] = {
        {"NAZIV", {"Dodatak d.o.o.", "ID BR."}},
        {"ADRESA", {"Titova 7 71000 Sarajevo, BiH", "033 999 888"}},
        {"DJELATNOST", {"trgovina", "47.11"}},
        {"PERIOD OD", {"01 . 05 . 2026", "31 . 05 . 2026"}},
        {"Promet nepokretne imovine", {"1000,00", "170,00"}},
        {"Izdate KO kojima se odobravaju", {"-100,00", "-17,00"}},
        {"Nabavka nepokretne imovine", {"400,00", "68,00"}},
        {"Nabavka opreme sa pravom na odbitak PDV - uvoz", {"200,00", "34,00"}},
        {"Stanje zaliha robe", {"1049,50"}},
        {"MJESTO", {"Sarajevo, BiH", "09.06.2026", "Ana Anić"}},
    };
    // Every part only has to appear somewhere in the caption's three lines, not in a fixed column.
    for (const auto& r : redovi) {
        SCOPED_TRACE(r.natpis);
        const std::string linija = red(r.natpis);
        ASSERT_FALSE(linija.empty()) << tekst;
        for (const char* dio : r.dijelovi)
            EXPECT_NE(linija.find(dio), std::string::npos) << dio << "\n" << linija;
    }
    EXPECT_NE(tekst.find("DODATAK UZ PDV PRIJAVU"), std::string::npos);
    // The identification number, one character in each of its twelve boxes.
    std::string id = red("ID BR.");
    // Six is the length of "ID BR.", so the text starts right after the caption.
    id = id.substr(id.find("ID BR.") + 6);
    id = id.substr(0, id.find('\n'));
    // Each digit prints in its own box with spaces between, so the spaces are removed before
    // comparing with the 12 kept digits.
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    EXPECT_EQ(id, "200000000009");
}

} // namespace
