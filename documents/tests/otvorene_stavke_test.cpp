/*
 * Tests OtvoreneStavke, the open-items view of partner balances at 2026-03-31, against one scratch
 * company created once for the suite. Suite setup puts six partners and four documents in the
 * company's prodaja database and ledger rows on accounts 2110, 2120, 2200 and 4320 in its
 * finansije database. It also builds a separate partner table holding another company's shared
 * partners. Each case sets the view's public conditions, calls generisiPregled and compares
 * partner ids in row order, so row order is checked too. The last test drives the partner search
 * window through a callback instead of a real window.
 */
#include "catalogue/pretraga.h"
#include "core/data_module.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/scratch_company.h"
#include "core/tests/test_database.h"
#include "documents/otvorene_stavke.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;
using velmora::testing::RecordingPrompt;

// Must agree with the database names prodaja_959_2026, finansije_959_2026 and t_partneri_959 used
// below.
constexpr int firmaId = 959;

class OpenItems : public ::testing::Test {
  protected:
    // Filled once for every test in the suite; the tests add no rows of their own.
    static void SetUpTestSuite() {
        firmaTesta = std::make_unique<velmora::testing::ScratchCompany>(firmaId, "Saldo d.o.o.", 2026);
        auto p = velmora::testing::connectToTestServer("prodaja_959_2026");
        p->execute(
            R"sql(insert into partner(id,naziv,rokpldana) values(1,'Veliki dužnik d.d.',15),(2,'Preplata d.o.o.',15),
            (3,'Izmireno d.o.o.',15),(4,'Mali dug d.o.o.',15),(5,'Dobavljač d.o.o.',15),(6,'"ABC" d.o.o.',15))sql");
        // Last invoices: partner 1 the one equal to its balance, partner 4 a larger one.
        p->execute("insert into dokument(vdokid,partnerid,datum,extbrojdok,uiznos) values"
                   "(1,1,'2026-01-10','1/26',100.00),(1,1,'2026-02-10','7/"
                   "26',12345678.90),(2,1,'2026-03-01','3/26',99999999),"
                   "(1,4,'2026-02-01','5/26',80.00)");
        auto f = velmora::testing::connectToTestServer("finansije_959_2026");
        // Balances at the cut-off: partner 1 owes 12345778.90 - 100.00 = 12345678.90, and partner
        // 2 has 100.00 on 2110 against 250.00 on 2120, so -150.00 over accounts 21. Partner 3 nets
        // to 0, partner 4 owes 0.05, and partner 5 has 900.00 on each side, on 2200 and 4320.
        // Partner 6 owes 300.00 from 25 March, which with 15 days to pay is not yet due on 31
        // March.
        f->execute("insert into konnal(nalogid,rbr,kontoid,partnerid,duguje,potrazuje,datum) values"
                   "(1,1,'2110',1,12345778.90,0,'2026-02-10'),(1,2,'2110',1,0,100.00,'2026-02-20'),"
                   "(1,3,'2110',2,100.00,0,'2026-01-05'),(1,4,'2120',2,0,250.00,'2026-01-20'),"
                   "(1,5,'2110',3,500.00,0,'2026-01-05'),(1,6,'2110',3,0,500.00,'2026-01-25'),"
                   "(1,7,'2110',4,0.05,0,'2026-01-05'),"
                   "(1,8,'4320',5,0,900.00,'2026-01-05'),(1,9,'2200',5,900.00,0,'2026-01-05'),"
                   "(1,10,'2110',6,300.00,0,'2026-03-25')");
        // Partner 2 is in both tables under different names and partner 9 only in the shared one,
        // so the search test can tell which table was read.
        auto conn = velmora::testing::connectToTestServer();
        conn->execute("drop database if exists t_partneri_959");
        conn->execute("create database t_partneri_959");
        conn->execute("create table t_partneri_959.partner like prodaja_959_2026.partner");
        conn->execute(
            "insert into t_partneri_959.partner(id,naziv) values(2,'Dijeljeni dužnik'),(9,'Samo dijeljeni')");
    }
    static void TearDownTestSuite() {
        firmaTesta.reset();
        // The suite created the shared partner database itself, so it drops it here as well.
        velmora::testing::connectToTestServer()->execute("drop database if exists t_partneri_959");
    }
    static inline std::unique_ptr<velmora::testing::ScratchCompany> firmaTesta;
    // Each test gets a fresh data module over the suite's databases.
    void SetUp() override {
        firma.dbPr = "prodaja_959_2026";
        firma.dbFin = "finansije_959_2026";
        firma.srediKonekciju(prompt);
    }
    // Keeps the view's row order, so comparisons check order as well as membership.
    static std::vector<int> pids(const OtvoreneStavke& o) {
        std::vector<int> ids;
        for (const auto& r : o.redovi())
            ids.push_back(r.pid);
        return ids;
    }

    RecordingPrompt prompt;
    TDataModule1 firma;
};

TEST_F(OpenItems, ConditionsSelectByNumbers) {
    // Expected rows come from the balances above in rising order; for example {4, 2, 1} is 0.05,
    // 100.00, 12345678.90. Tolerance 0,10 hides partner 4, and "a:b" is an account range:
    // 2100:2115 drops the 2120 credit and leaves partner 2 at 100.00, while 2100:2199 keeps it at
    // -150.00, unlisted. prikaz 0, 1 and 2 compare the last invoice with the balance: 12345678.90
    // equals partner 1's, 80.00 exceeds partner 4's 0.05, and none is smaller.
    struct Slucaj {
        const char* ime;
        std::optional<int> partner;
        const char* tolerancija;
        const char* konta;
        bool samoVanRoka;
        int prikaz;
        std::vector<int> ocekivani;
    } slucajevi[] = {
        {"defaults_tolerance_hides_five_hundredths", {}, "0,10", "21;", true, 3, {1}},
        {"zero_tolerance_lists_every_debt", {}, "0", "21;", true, 3, {4, 1}},
        {"empty_tolerance_is_zero", {}, "", "21;", true, 3, {4, 1}},
        {"not_yet_due_counts_when_unchecked", {}, "0,10", "21;", false, 3, {6, 1}},
        {"account_range_leaves_the_2120_credit_out", {}, "0", "2100:2115", true, 3, {4, 2, 1}},
        {"account_range_by_the_longer_text", {}, "0", "211:2110", true, 3, {4, 2, 1}},
        {"account_range_takes_the_2120_credit", {}, "0", "2100:2199", true, 3, {4, 1}},
        {"other_accounts", {}, "0", " 22 ", true, 3, {5}},
        {"debit_and_credit_on_two_listed_accounts_cancel", {}, "0", "22;43", true, 3, {}},
        {"last_invoice_equal_to_balance", {}, "0", "21", true, 0, {1}},
        {"last_invoice_greater_than_balance", {}, "0", "21", true, 1, {4}},
        {"last_invoice_smaller_than_balance", {}, "0", "21", true, 2, {}},
        {"one_partner_shown_whatever_its_balance", 2, "0,10", "21;", true, 3, {2}},
        {"one_partner_with_nothing_on_the_accounts", 5, "0,10", "21;", true, 3, {}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        // A fresh view per case, so no condition carries over from the one before.
        OtvoreneStavke o(firma, prompt, "2026-03-31");
        o.partner = s.partner;
        o.tolerancija = s.tolerancija;
        o.konta = s.konta;
        o.samoVanRoka = s.samoVanRoka;
        o.prikaz = s.prikaz;
        ASSERT_TRUE(o.generisiPregled());
        EXPECT_EQ(pids(o), s.ocekivani);
        // brojPartnera stays five characters wide in every case, as "    2" in the next test.
        EXPECT_EQ(o.brojPartnera().size(), 5u);
    }
    // None of these conditions may raise a message.
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(OpenItems, LargeAndNegativeBalancesAreKeptInFull) {
    OtvoreneStavke o(firma, prompt, "2026-03-31");
    o.tolerancija = "0";
    ASSERT_TRUE(o.generisiPregled());
    ASSERT_EQ(o.redovi().size(), 2u);
    // Rows rise by balance, so index 1 is partner 1, after partner 4. Its invoiced total sums all
    // three of its documents, but the last invoice is 7/26 of 10 February, not the later document
    // of kind 2. Dates come back as dd.mm.yyyy.
    const OtvorenaStavka& veliki = o.redovi()[1];
    EXPECT_EQ(veliki.pnaziv, "Veliki dužnik d.d.");
    EXPECT_DOUBLE_EQ(veliki.duguje, 12345778.90);
    EXPECT_DOUBLE_EQ(veliki.potrazuje, 100.00);
    EXPECT_DOUBLE_EQ(veliki.saldo, 12345678.90);
    EXPECT_DOUBLE_EQ(veliki.fakturisano, 100.00 + 12345678.90 + 99999999);
    EXPECT_EQ(veliki.brojZadnjeFakture, "7/26") << "the last invoice, not a pro-forma";
    EXPECT_EQ(veliki.iznosZadnjeFakture, 12345678.90);
    EXPECT_EQ(veliki.datumZadnjeFakture, "10.02.2026");
    EXPECT_EQ(o.brojPartnera(), "    2");

    o.partner = 2;
    ASSERT_TRUE(o.generisiPregled());
    ASSERT_EQ(o.redovi().size(), 1u);
    // Partner 2 is shown when chosen, even at -150.00; it has no invoice, so the last amount stays
    // empty.
    EXPECT_DOUBLE_EQ(o.redovi()[0].saldo, -150.00);
    EXPECT_FALSE(o.redovi()[0].iznosZadnjeFakture.has_value());
}

TEST_F(OpenItems, QuotesInAccountsAndANonNumericToleranceChangeNoStatement) {
    OtvoreneStavke o(firma, prompt, "2026-03-31");
    o.partner = 6;
    o.samoVanRoka = false;
    // Partner 6's name holds double quotes, and its debt is not yet due, so it appears only with
    // samoVanRoka off.
    ASSERT_TRUE(o.generisiPregled());
    EXPECT_EQ(pids(o), std::vector<int>{6});
    o.partner.reset();
    o.tolerancija = "nula";
    // A tolerance that is not a number fails with one message and leaves the earlier rows in
    // place.
    EXPECT_FALSE(o.generisiPregled());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(pids(o), std::vector<int>{6}) << "the previous view stays";
    o.tolerancija = "0";
    // Quotes and a percent sign in konta are matched as account text only; no account starts with
    // them, so the view is empty rather than widened.
    o.konta = "21\" or \"1\"=\"1;2%";
    ASSERT_TRUE(o.generisiPregled());
    EXPECT_TRUE(o.redovi().empty()) << "the typed text is an account prefix, not part of the statement";
    o.konta = "' or 1=1 or kontoid like '";
    ASSERT_TRUE(o.generisiPregled());
    EXPECT_TRUE(o.redovi().empty());
    // ponistiIzbor clears the chosen partner.
    o.ponistiIzbor();
    EXPECT_FALSE(o.partner.has_value());
}

// "pretraživanje" / Ctrl+F in the partner list: the search window over the partners in use, by
// name, the text found anywhere, starting with the chosen partner's name; OK chooses the
// partner found, cancel leaves the choice as it was.
TEST_F(OpenItems, ThePartnerSearchStartsWithTheChosenNameAndChoosesThePartnerFound) {
    // What the search window was opened with, and what it found before the callback typed
    // anything.
    struct Otvoreno {
        std::string izvor, tekst;
        int kljuc = -1, nacin = -1;
        std::vector<std::string> nadjeni;
    };
    std::vector<Otvoreno> otvoreno;
    // Types `uzmi` into the window and takes the row of that name; none given: cancel.
    auto otvarac = [&](std::optional<std::string> uzmi) {
        // Stands in for the window: it records settings and results, then, given a name, types it
        // and makes that row current, returning true as OK. With no name, or no row of that name,
        // it returns false as cancel.
        return [&otvoreno, uzmi](TFPretraga& p) {
            Otvoreno o{p.postavke().izvor, p.postavke().tekst, p.postavke().kljuc, p.postavke().nacin, {}};
            for (std::size_t r = 0; r < p.rezultat().size(); ++r)
                o.nadjeni.push_back(p.rezultat().at(r, "naziv").asString());
            otvoreno.push_back(o);
            if (!uzmi) return false;
            p.promijeniTekst(*uzmi);
            for (std::size_t r = 0; r < p.rezultat().size(); ++r)
                if (p.rezultat().at(r, "naziv").asString() == *uzmi) {
                    p.postaviTekuciRed(r);
                    return true;
                }
            return false;
        };
    };
    OtvoreneStavke o(firma, prompt, "2026-03-31");
    ASSERT_TRUE(o.pretraziPartnere(otvarac("\"ABC\" d.o.o.")));
    EXPECT_EQ(o.partner, 6);
    ASSERT_EQ(otvoreno.size(), 1u);
    EXPECT_EQ(otvoreno[0].izvor, "partner") << "the own company's partners";
    EXPECT_EQ(otvoreno[0].tekst, "") << "no partner chosen yet";
    EXPECT_EQ(otvoreno[0].kljuc, 2) << "by name";
    EXPECT_EQ(otvoreno[0].nacin, 1) << "the text found anywhere";
    EXPECT_EQ(otvoreno[0].nadjeni.size(), 6u) << "an empty text finds the names with a blank";

    // The chosen partner's name, quotes and all, finds that partner; cancel keeps it.
    EXPECT_FALSE(o.pretraziPartnere(otvarac(std::nullopt)));
    ASSERT_EQ(otvoreno.size(), 2u);
    EXPECT_EQ(otvoreno[1].tekst, "\"ABC\" d.o.o.");
    EXPECT_EQ(otvoreno[1].nadjeni, std::vector<std::string>{"\"ABC\" d.o.o."});
    EXPECT_EQ(o.partner, 6);

    // The found partner drives the view.
    o.ponistiIzbor();
    ASSERT_TRUE(o.pretraziPartnere(otvarac("Preplata d.o.o.")));
    EXPECT_EQ(o.partner, 2);
    o.samoVanRoka = false;
    ASSERT_TRUE(o.generisiPregled());
    EXPECT_EQ(pids(o), std::vector<int>{2});

    // The partners of the company whose partners are in use.
    TDataModule1 dijeli;
    dijeli.dbPr = "prodaja_959_2026";
    dijeli.dbFin = "finansije_959_2026";
    dijeli.srediKonekciju(prompt);
    // The second entry names the partner table to use, so the search opens over the shared table.
    dijeli.postaviIzvore({"", "t_partneri_959.partner", ""});
    OtvoreneStavke d(dijeli, prompt, "2026-03-31");
    // With partner 2 chosen, the start text is its name from the shared table, not Preplata
    // d.o.o.; choosing Samo dijeljeni sets id 9, which exists only there.
    d.partner = 2;
    ASSERT_TRUE(d.pretraziPartnere(otvarac("Samo dijeljeni")));
    EXPECT_EQ(otvoreno.back().izvor, "t_partneri_959.partner");
    EXPECT_EQ(otvoreno.back().tekst, "Dijeljeni dužnik");
    EXPECT_EQ(d.partner, 9);
    // PrintToString puts any stray messages into the failure output.
    EXPECT_TRUE(prompt.messages.empty()) << ::testing::PrintToString(prompt.messages);
}

} // namespace
