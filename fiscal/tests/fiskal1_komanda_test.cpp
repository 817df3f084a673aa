/*
 * Tests the text command files of the fiscal1 device kind: the exact form of each line type,
 * truncation counted in characters with single-byte output, locale-independent numbers, whole
 * receipts compared with stored files, and the PLU counter kept in gparametri. Receipt tests build
 * on the FiscalCompany data with test_plu set to 32558, so the first PLU handed out is 32559.
 * NoWait fails the test if building a command ever shows a timed message.
 */
#include "core/global_tables.h"
#include "core/tests/recording_prompt.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/textfile/fiskal1_uredjaj.h"
#include "fiscal/textfile/tekstualna_komanda.h"

#include <clocale>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace velmora::fiscal;
using namespace velmora::fiscal::textfile;
using velmora::Datum;
using velmora::fiscal::testing::FiscalCompany;
using velmora::testing::RecordingPrompt;

// Binary reading keeps the \r\n line ends and single-byte characters unchanged; a missing file is
// reported and yields an empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VELMORA_FISCAL_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Never asked: building a command file shows nothing and waits for nothing.
struct NoWait : PorukaSaTajmautom {
    // Returning false after the failure lets the test go on.
    bool prikazi(const std::string& poruka, const std::string&, int) override {
        ADD_FAILURE() << "unexpected wait: " << poruka;
        return false;
    }
};

struct LineCase {
    const char* name;
    std::function<void(TekstualnaKomanda&)> build;
    const char* expected;
};

TEST(Fiskal1Command, EachLineHasItsFormByteForByte) {
    // Each line is its letter, the fixed header and ';'-separated fields ending in \r\n, which is
    // why ';', \r and \n inside texts become spaces. In the sale case the price 2.125 becomes 2.12
    // and the quantity 1.5 becomes 1.500.
    const LineCase cases[] = {
        {"comment cut to 40 characters", [](auto& k) { k.dodajQ(1, std::string(45, 'a')); },
         "Q,1,______,_,__;1;aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n"},
        {"comment cleaned of the field and line separators", [](auto& k) { k.dodajQ(2, "a;b\r\nc"); },
         "Q,1,______,_,__;2;a b  c\r\n"},
        {"customer of a sale, texts cut to 24 characters",
         [](auto& k) { k.dodajK("", "4200000000009", "Dugo ime kupca koje prelazi", "Ulica", "Mjesto"); },
         "K,1,______,_,__;;;;4200000000009;Dugo ime kupca koje prel;;Ulica;Mjesto;\r\n"},
        {"customer of a refund, a separator in the name",
         [](auto& k) { k.dodajK("77", "", "A;B", "x\ny", ""); }, "K,1,______,_,__;77;;;;A B;;x y;;\r\n"},
        {"sale line, price rounded half to even, quantity with 3 decimals",
         [](auto& k) { k.dodajS("Stavka", 2, 0, 12, 1.5, 2.125); },
         "S,1,______,_,__;Stavka;2.12;1.500;1;1;2;0;12;0.00;;;\r\n"},
        {"sale line name cut to 32 characters",
         [](auto& k) { k.dodajS(std::string(40, 'n'), 4, 5, 3, 1, -1); },
         "S,1,______,_,__;nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn;-1.00;1.000;1;1;4;0;3;5.00;;;\r\n"},
        {"payment in cash", [](auto& k) { k.dodajT(); }, "T,1,______,_,__;\r\n"},
        {"payment by transfer", [](auto& k) { k.dodajT(3, 190.4); }, "T,1,______,_,__;3;190.40\r\n"},
        {"daily report", [](auto& k) { k.dodajZ(); }, "Z,1,______,_,__;\r\n"},
        {"cross-section", [](auto& k) { k.dodajX(); }, "X,1,______,_,__;\r\n"},
        {"periodic report, dates as DDMMYY",
         [](auto& k) {
             k.dodajR(Datum{2024, 3, 1}, Datum{2024, 3, 31});
         },
         "R,1,______,_,__;6;010324;310324;\r\n"},
        {"periodic report across the century",
         [](auto& k) {
             // Only the last two digits of the year are kept, so 1999 and 2000 give 99 and 00.
             k.dodajR(Datum{1999, 12, 31}, Datum{2000, 1, 2});
         },
         "R,1,______,_,__;6;311299;020100;\r\n"},
    };
    // A fresh command per case, so each expected string is the whole one-line file.
    for (const LineCase& c : cases) {
        TekstualnaKomanda k;
        c.build(k);
        EXPECT_EQ(k.bajtovi(), c.expected) << c.name;
    }
}

// tekst() is the UTF-8 text and bajtovi() the single-byte one; the name has 25 characters, so the
// cut to 24 drops only the final X and splits no two-byte letter.
TEST(Fiskal1Command, CuttingCountsCharactersAndTheFileIsInTheSingleByteCodePage) {
    TekstualnaKomanda k;
    // 24 characters, seven of them two bytes long in UTF-8: kept whole, one byte each in the file.
    k.dodajK("", "", "Čačak Žepče Šđ ćevapi 12X", "", "");
    EXPECT_EQ(k.tekst(), "K,1,______,_,__;;;;;Čačak Žepče Šđ ćevapi 12;;;;\r\n");
    EXPECT_EQ(k.bajtovi(),
              "K,1,______,_,__;;;;;\xC8\x61\xE8\x61k \x8E\x65p\xE8\x65 \x8A\xF0 \xE6\x65vapi 12;;;;\r\n");
}

TEST(Fiskal1Command, NumbersKeepThePointUnderACommaLocale) {
    // The locale is restored before the assertion, so a failure cannot leave the comma locale set
    // for later tests; without it the check still runs under the C locale, then skips.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    bool installed = std::setlocale(LC_ALL, "bs_BA.UTF-8") != nullptr;
    TekstualnaKomanda k;
    k.dodajS("A", 2, 1.5, 1, 1234.5, 1234567.891);
    std::setlocale(LC_ALL, saved.c_str());
    // 1234567.891 comes out as 1234567.89, with a point and no grouping.
    EXPECT_EQ(k.tekst(), "S,1,______,_,__;A;1234567.89;1234.500;1;1;2;0;1;1.50;;;\r\n");
    if (!installed) GTEST_SKIP() << "bs_BA.UTF-8 is not installed; checked under the C locale only";
}

class Fiskal1Receipt : public FiscalCompany {
  protected:
    void SetUp() override {
        FiscalCompany::SetUp();
        // Removing every test_plu* row makes each test start from known counters, including those
        // the counter tests create.
        prodaja->execute("delete from " + velmora::globalTable("gparametri") + " where id like 'test_plu%'");
        // The counter as a device in use leaves it.
        prodaja->execute("insert into " + velmora::globalTable("gparametri") +
                         "(id,value) values('test_plu','32558')");
    }
    TekstualnaKomanda command(int id) {
        // An empty FiskalniRacun after a failed preparation keeps the test running past the
        // reported failure.
        PripremaRacuna p = pripremiRacun(*prodaja, id, {});
        EXPECT_TRUE(p.racun) << p.poruka;
        return device.komandaRacuna(p.racun.value_or(FiskalniRacun{}));
    }

    // The counter's own connection, as on a workstation (any connection on the server).
    std::unique_ptr<velmora::db::Connection> global =
        velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
    RecordingPrompt prompt;
    NoWait wait;
    // The counter reads and writes test_plu through global, not through prodaja.
    PluBrojacUPostavkama plu{*global, "test_plu", kZadnjiPluFiskal1};
    // Declared after plu, prompt and wait, which it refers to, so they are built first.
    Fiskal1Uredjaj device{{}, plu, prompt, wait};
};

TEST_F(Fiskal1Receipt, SaleOfAThreeItemInvoiceMatchesTheHandWrittenFile) {
    invoice1234();
    TekstualnaKomanda k = command(1234);
    EXPECT_EQ(k.bajtovi(), fixture("racunF1234.INP"));
    // Building a command shows nothing, even for an invoice with services.
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(Fiskal1Receipt, RefundOfAComplaintMatchesTheHandWrittenFile) {
    complaint1235();
    EXPECT_EQ(command(1235).bajtovi(), fixture("racunF1235.INP"));
}

TEST_F(Fiskal1Receipt, TransferPaymentIsTheSumOfTheLinesWithoutServices) {
    // The transfer line carries 117.00 + 20.00 = 137.00, while the document total is 187.00 with
    // the 50.00 service.
    document(1300, 1, 2, 2, "13/26", 0, {{1, 117.00}, {3, 20.00}}, 50.00);
    std::string t = command(1300).tekst();
    EXPECT_TRUE(t.ends_with("T,1,______,_,__;3;137.00\r\n")) << t;
}

TEST_F(Fiskal1Receipt, ADocumentWithoutAPartnerSendsAnEmptyCustomer) {
    // Partner id 0 matches no partner row, so every customer field is empty.
    document(1301, 1, 0, 1, "14/26", 0, {{1, 10.00}});
    std::string t = command(1301).tekst();
    EXPECT_NE(t.find("\r\nK,1,______,_,__;;;;;;;;;\r\n"), std::string::npos) << t;
}

TEST_F(Fiskal1Receipt, APartnerWithoutATaxNumberSendsItsIdentityNumber) {
    invoice1234();
    document(1302, 1, 2, 1, "15/26", 0, {{1, 10.00}});
    // Partner 1 has an empty porbroj and sends identbroj; partner 2 sends porbroj, and both land
    // in the same field.
    EXPECT_NE(command(1234).tekst().find(";;;420012345678;"), std::string::npos);
    EXPECT_NE(command(1302).tekst().find(";;;4200000000009;"), std::string::npos);
}

// The old numbering (document id + year offset + group) gave document 55's 0 % line and
// document 57's 17 % line the same PLU 32559.
TEST_F(Fiskal1Receipt, Documents55And57GetDifferentPlus) {
    document(55, 1, 1, 1, "55/26", 0, {{3, 20.00}});
    document(57, 1, 1, 1, "57/26", 0, {{1, 117.00}, {3, 20.00}});
    // Starting from 32558, document 55 takes 32559 for its one line, then document 57 takes 32560
    // and 32561 for its two tax groups; each PLU appears in the line name and the PLU field.
    std::string t55 = command(55).tekst();
    std::string t57 = command(57).tekst();
    EXPECT_NE(t55.find("Stavke po fakturi(32559) T4;20.00;1.000;1;1;4;0;32559;"), std::string::npos) << t55;
    EXPECT_NE(t57.find("Stavke po fakturi(32560) T2;117.00;1.000;1;1;2;0;32560;"), std::string::npos) << t57;
    EXPECT_NE(t57.find("Stavke po fakturi(32561) T4;20.00;1.000;1;1;4;0;32561;"), std::string::npos) << t57;
}

TEST_F(Fiskal1Receipt, ThePluCounterStartsAgainOnlyAfterTheWholeRange) {
    auto other = velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
    PluBrojacUPostavkama small(*other, "test_plu_small", 10);
    std::vector<int> firsts;
    for (int n : {3, 4, 3, 2, 10})
        firsts.push_back(small.uzmi(n));
    // 1-3, 4-7, 8-10; 2 more would pass 10: 1-2; then the whole range.
    EXPECT_EQ(firsts, (std::vector<int>{1, 4, 8, 1, 1}));
    // More than the whole range, or zero numbers, is refused.
    EXPECT_THROW(small.uzmi(11), std::invalid_argument);
    EXPECT_THROW(small.uzmi(0), std::invalid_argument);
}

// Two workstations (or two business years, each with its own company database) on one
// device take PLU numbers at the same time: no number is handed out twice.
TEST_F(Fiskal1Receipt, ConcurrentWorkstationsNeverShareAPlu) {
    // Each thread has its own connection and counter object on the one test_plu_shared row, which
    // SetUp removed, so counting starts at 1.
    std::vector<int> taken[2];
    std::vector<std::thread> stations;
    for (int s = 0; s < 2; ++s)
        stations.emplace_back([s, &taken] {
            auto own = velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
            PluBrojacUPostavkama counter(*own, "test_plu_shared", kZadnjiPluFiskal1);
            for (int i = 0; i < 150; ++i) {
                int first = counter.uzmi(2);
                taken[s].push_back(first);
                taken[s].push_back(first + 1);
            }
        });
    for (auto& t : stations)
        t.join();
    std::set<int> all(taken[0].begin(), taken[0].end());
    all.insert(taken[1].begin(), taken[1].end());
    // 600 distinct numbers spanning exactly 1 to 600 mean none was given twice and none was
    // skipped.
    EXPECT_EQ(all.size(), 600u);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 600);
}

} // namespace
