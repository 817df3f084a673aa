// The VAT return of a month against a registered company: every field and supplement row from
// a table of cases (rows of the KIF, the domestic and the import KUF in, every field out, an
// absent part empty and a present one 0), sums rounded once and halves to even, the import VAT
// marked non-deductible kept out of field 42, a failing computation reported as an error, and
// the server's sums equal to a computation in cents over a generated year.

#include "books/podaci_pdv_prijave.h"
#include "books/tests/kif_primjer.h"
#include "books/tests/kuf_primjer.h"
#include "core/db/error.h"
#include "core/format_broja.h"
#include "core/money.h"
#include "core/tests/scoped_locale.h"
#include "reports/tests/demo_firma.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace velmora;
using namespace velmora::books;

// The one demo company all three tests share: suite setup registers it once, suite teardown
// removes it, and each test's connection opens the sales database that prodajaDemoFirme gives for
// it.
constexpr int firmaId = 911;

// One dokument row as upisi writes it. uiznos is the total with VAT and uporez the VAT, so the
// base is uiznos − uporez. dpdv 0 means no supplement row. kifMjesec 0 lets the date's month
// decide. Only vdokid 1 and 5 fall into the kinds "(1,5)" that prijava asks for.
struct KifRed {
    const char* tip;
    double uiznos, uporez;
    int dpdv = 0;
    int partner = 1; // 1 FBiH, 2 RS, 6 DB, 7 nebitno
    const char* datum = "2026-03-15";
    int kifMjesec = 0;
    int vdokid = 1;
};
// One domestic KUF row: fiznosbezp is the base and ulpodbitni the deductible VAT. mjesec is pasted
// unquoted into the SQL, and its default "3" is the month every case asks for.
struct KufRed {
    const char* dob;
    double fiznosbezp, ulpodbitni;
    double pnaknada = 0;
    int dpdv = 0;
    const char* mjesec = "3";
};
// One import KUF row. Field 22 takes fiznossap − ulporez, and field 42 takes ulpD + ulpU −
// ulpNeodb, floored at 0. Example: {1404, 204, 170, 34, 0} gives 1300 and 204.
struct UkufRed {
    double fiznossap, ulporez, ulpD, ulpU, ulpNeodb;
    int dpdv = 0;
};

// Writes two decimals with a point, so every SQL literal the fixture builds reads the same
// whatever the process locale.
std::string broj(double v) {
    return brojSTackom(v, 2);
}

class PdvPrijava : public ::testing::Test {
  protected:
    // Runs once for the suite. Partners 6 (Brčko) and 7 (no area) are added so the KIF cases can
    // reach every area; the KUF rows use partner 3 and the import rows partner 5.
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Prijava d.o.o.");
        p->execute("insert into partner(id,naziv,oblast) values (6,'Brčanska d.o.o.','DB'),"
                   "(7,'Strani kupac','nebitno')");
    }
    // Uses a fresh server connection because the fixture's connection belongs to each test, not to
    // the suite.
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    std::unique_ptr<db::Connection> conn =
        velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));

    // Empties only the three tables the return reads, so each case sees just its own rows; the
    // partners added at suite setup stay.
    void isprazni() {
        for (const char* t : {"dokument", "kuf", "ukuf"})
            conn->execute(std::string("delete from ") + t);
    }
    // Inserts one row per statement. A single rbr counter runs across all three tables from 1, so
    // every row of a case gets a distinct number. The KUF and import rows are all dated in March
    // 2026.
    void upisi(const std::vector<KifRed>& kif, const std::vector<KufRed>& kuf,
               const std::vector<UkufRed>& ukuf) {
        int rbr = 1;
        for (const KifRed& d : kif)
            conn->execute("insert into dokument(vdokid,partnerid,datum,kif_tip,uiznos,uporez,dpdv,kif_mjesec,"
                          "kif_rbr) values(" +
                          std::to_string(d.vdokid) + "," + std::to_string(d.partner) + ",'" + d.datum +
                          "','" + d.tip + "'," + broj(d.uiznos) + "," + broj(d.uporez) + "," +
                          std::to_string(d.dpdv) + "," + std::to_string(d.kifMjesec) + "," +
                          std::to_string(rbr++) + ")");
        // Unlike the import rows, the month here comes from the row, so a KUF row can be put
        // outside the asked month.
        for (const KufRed& k : kuf)
            conn->execute(
                "insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                "fiznosbezp,pnaknada,ulpodbitni,dob_kuf,dpdv) values(2026," +
                std::string(k.mjesec) + "," + std::to_string(rbr++) + ",'2026-03-02',3,'2026-03-01','D',1," +
                broj(k.fiznosbezp) + "," + broj(k.pnaknada) + "," + broj(k.ulpodbitni) + ",'" + k.dob + "'," +
                std::to_string(k.dpdv) + ")");
        for (const UkufRed& u : ukuf)
            conn->execute(
                "insert into ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                "fiznossap,ulporez,ulp_d,ulp_u,ulp_neodb,dpdv) values(2026,3," +
                std::to_string(rbr++) + ",'2026-03-02',5,'2026-03-01','U',1," + broj(u.fiznossap) + "," +
                broj(u.ulporez) + "," + broj(u.ulpD) + "," + broj(u.ulpU) + "," + broj(u.ulpNeodb) + "," +
                std::to_string(u.dpdv) + ")");
    }
    // The period is year, month, kinds of documents, partner table and decimals, in that order, as
    // the error cases below also spell out.
    PodaciPDVprijave prijava(int mjesec, int decimale = 0) {
        return generisiPodatke(*conn, {2026, mjesec, "(1,5)", "partner", decimale});
    }
};

// The part each field is summed over: a part without any row leaves its fields empty.
enum class Dio { kif, kuf, uvoz, ukupno };
// Any name not in the two sets counts as a KIF field, including the supplement rows k11_n and
// k51_n and fields 32 to 34. Fields 61 and 71 are never empty by this rule: a case without KIF
// rows still expects 71, e.g. −27 from purchases alone.
Dio dioPolja(const std::string& ime) {
    static const std::set<std::string> kuf = {"k21",   "k23",   "k41",   "k43",   "k21_1", "k21_2",
                                              "k21_3", "k21_5", "k21_6", "k21_8", "k41_2", "k41_3",
                                              "k41_5", "k41_6", "k41_7", "k41_8", "k41_9"};
    static const std::set<std::string> uvoz = {"k22", "k42", "k22_4", "k42_4"};
    if (ime == "k61" || ime == "k71") return Dio::ukupno;
    if (kuf.count(ime)) return Dio::kuf;
    if (uvoz.count(ime)) return Dio::uvoz;
    return Dio::kif;
}

// Aggregate order matters: the name, the three row lists, the expected fields, decimals, then the
// three flags. The flags default to KIF rows only, so a KIF-only case lists just its non-zero
// fields.
struct Slucaj {
    const char* ime;
    std::vector<KifRed> kif;
    std::vector<KufRed> kuf;
    std::vector<UkufRed> ukuf;
    // The fields that are neither 0 nor empty; every other field of a part with rows is 0,
    // of a part without rows empty.
    std::map<std::string, double> polja;
    int decimale = 0;
    bool imaKIF = true, imaKUF = false, imaUvoza = false;
};

// Each case fills month 3 and checks every field of the return: a listed value, 0 for a part with
// rows, or empty for a part without any.
TEST_F(PdvPrijava, EveryFieldOfTheMonth) {
    // Worked example, KifMonthAndKindsDecideTheDocuments. The February row booked into month 3
    // counts (100, 17). The row booked into month 4 is left out, and so are the vdokid 2 row and
    // the 2025 row. The vdokid 5 complaint adds −20 and −3.4. That gives k11 80 and k51 13.6,
    // which rounds to 14 at 0 decimals. In HalvesToEven, 10.25 + 0.25 = 10.5 goes to 10, 11.5 to
    // 12 and −2.5 to −2.
    const Slucaj slucajevi[] = {
        {"RegisteredBuyerWithoutSupplementRow",
         {{"regPDV", 117, 17}},
         {},
         {},
         {{"k11", 100}, {"k51", 17}, {"k71", 17}}},
        {"RegisteredBuyerInSupplementRow6",
         {{"regPDV", 117, 17, 6}},
         {},
         {},
         {{"k11", 100}, {"k51", 17}, {"k11_6", 100}, {"k51_6", 17}, {"k71", 17}}},
        {"SupplementRowsOfSupplies",
         {{"regPDV", 11.7, 1.7, 1},
          {"interna", 23.4, 3.4, 7},
          {"oslobSaPravomOdbitka", 30, 0, 8},
          {"regPDV", -11.7, -1.7, 9},
          {"regPDV", 117, 17, 2},
          {"regPDV", 117, 17, 3},
          {"regPDV", 117, 17, 4},
          {"regPDV", 117, 17, 5}},
         {},
         {},
         {{"k11", 450},
          {"k51", 71.4},
          {"k71", 71.4},
          {"k11_1", 10},
          {"k11_2", 100},
          {"k11_3", 100},
          {"k11_4", 100},
          {"k11_5", 100},
          {"k51_7", 3.4},
          {"k11_8", 30},
          {"k11_9", -10},
          {"k51_9", -1.7}},
         2},
        {"UnregisteredBuyerInRs",
         {{"neregPDV", 117, 17, 0, 2}},
         {},
         {},
         {{"k11", 100}, {"k51", 17}, {"k33", 17}, {"k71", 17}}},
        {"UnregisteredBuyersInFbihAndBrcko",
         {{"neregPDV", 117, 17, 0, 1}, {"neregPDV", 234, 34, 0, 6}},
         {},
         {},
         {{"k11", 300}, {"k51", 51}, {"k32", 17}, {"k34", 34}, {"k71", 51}}},
        {"UnregisteredBuyerOfNoArea",
         {{"neregPDV", 117, 17, 0, 7}},
         {},
         {},
         {{"k11", 100}, {"k51", 17}, {"k71", 17}}},
        {"ExportOnlyInField12", {{"izvoz", 500, 0}}, {}, {}, {{"k12", 500}}},
        {"ExemptWithoutDeductionAndItsVatInRow10",
         {{"oslobBezPravaOdbitka", 234, 34, 10}, {"oslobBezPravaOdbitka", 50, 5, 0}},
         {},
         {},
         {{"k13", 245}, {"k13_10", 34}}},
        {"SumRoundedOnceNotEachRow", {{"izvoz", 10.4, 0}, {"izvoz", 10.4, 0}}, {}, {}, {{"k12", 21}}},
        {"SumWithTwoDecimals", {{"izvoz", 10.4, 0}, {"izvoz", 10.4, 0}}, {}, {}, {{"k12", 20.8}}, 2},
        {"HalvesToEvenOnTheExactSum",
         {{"izvoz", 10.25, 0},
          {"izvoz", 0.25, 0},
          {"oslobBezPravaOdbitka", 11.5, 0},
          {"oslobSaPravomOdbitka", -2.5, 0}},
         {},
         {},
         {{"k12", 10}, {"k13", 12}, {"k11", -2}}},
        // 0.1 + 0.15 is 0.25 exactly only in decimal: a half that goes to the even 0.2.
        {"HalfOfTheDecimalSumNotOfTheBinaryOne",
         {{"izvoz", 0.1, 0}, {"izvoz", 0.15, 0}},
         {},
         {},
         {{"k12", 0.2}},
         1},
        {"KifMonthAndKindsDecideTheDocuments",
         {{"regPDV", 117, 17, 0, 1, "2026-02-10", 3},
          {"regPDV", 1170, 170, 0, 1, "2026-03-31", 4},
          {"regPDV", 1170, 170, 0, 1, "2026-03-10", 0, 2},
          {"regPDV", 1170, 170, 0, 1, "2025-03-10"},
          {"regPDV", -23.4, -3.4, 0, 1, "2026-03-11", 0, 5}},
         {},
         {},
         {{"k11", 80}, {"k51", 14}, {"k71", 14}}},
        {"NoDocumentOfTheMonthLeavesTheSuppliesEmpty",
         {{"regPDV", 1170, 170, 0, 1, "2026-03-31", 4}},
         {},
         {},
         {},
         0,
         false},
        {"ADocumentOfZeroMakesTheSuppliesZero", {{"regPDV", 0, 0}}, {}, {}, {}},
        {"DomesticPurchasesAndACredit",
         {},
         {{"u PDV", 100, 17, 0, 3},
          {"van PDV", 50, 0, 0, 8},
          {"poljoprivreda", 200, 0, 10},
          {"u PDV", 99, 0, 0, 3, "4"}},
         {},
         {{"k21", 150},
          {"k21_3", 100},
          {"k21_8", 50},
          {"k23", 200},
          {"k41", 17},
          {"k41_3", 17},
          {"k43", 10},
          {"k61", 27},
          {"k71", -27}},
         0,
         false,
         true},
        {"SupplementRowsOfPurchases",
         {},
         {{"u PDV", 10, 1.7, 0, 1},
          {"u PDV", 20, 3.4, 0, 2},
          {"u PDV", 30, 5.1, 0, 5},
          {"u PDV", 40, 6.8, 0, 6},
          {"u PDV", 0, 7, 0, 7},
          {"u PDV", -50, -8.5, 0, 8},
          {"u PDV", 0, -1, 0, 9}},
         {},
         {{"k21", 50},
          {"k41", 14.5},
          {"k21_1", 10},
          {"k21_2", 20},
          {"k21_5", 30},
          {"k21_6", 40},
          {"k21_8", -50},
          {"k41_2", 3.4},
          {"k41_5", 5.1},
          {"k41_6", 6.8},
          {"k41_7", 7},
          {"k41_8", -8.5},
          {"k41_9", -1},
          {"k61", 14.5},
          {"k71", -14.5}},
         2,
         false,
         true},
        {"InputVatDeductedOnlyFromRegisteredSuppliers",
         {{"regPDV", 117, 17}},
         {{"u PDV", 100, 0}, {"van PDV", 100, 17}},
         {},
         {{"k11", 100}, {"k51", 17}, {"k21", 200}, {"k71", 17}},
         0,
         true,
         true},
        {"Import",
         {},
         {},
         {{1404, 204, 170, 34, 0, 4}, {117, 17, 17, 0, 0, 0}},
         {{"k22", 1300}, {"k42", 221}, {"k22_4", 1200}, {"k42_4", 204}, {"k61", 221}, {"k71", -221}},
         0,
         false,
         false,
         true},
        // Marked non-deductible after the split (ulp_d and ulp_u kept), entered so (ulp_neodb
        // only), and only the goods' VAT non-deductible.
        {"ImportVatMarkedNonDeductibleStaysOutOfField42",
         {},
         {},
         {{1404, 204, 170, 34, 204, 4}, {585, 85, 0, 0, 85, 0}, {1404, 204, 170, 34, 170, 4}},
         {{"k22", 2900}, {"k42", 34}, {"k22_4", 2400}, {"k42_4", 34}, {"k61", 34}, {"k71", -34}},
         0,
         false,
         false,
         true},
    };
    // Every case starts from empty tables, so the order of the cases does not matter.
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        isprazni();
        upisi(s.kif, s.kuf, s.ukuf);
        const PodaciPDVprijave p = prijava(3, s.decimale);
        // polja() pairs each field's name with a pointer to its member, which is read here as
        // p.*polje.clan.
        for (const auto& polje : PodaciPDVprijave::polja()) {
            const PoljePrijave dobiveno = p.*polje.clan;
            const auto nadjeno = s.polja.find(polje.ime);
            const Dio dio = dioPolja(polje.ime);
            // A field is expected empty only when its part has no rows and the case lists no value
            // for it.
            const bool prazno = (dio == Dio::kif && !s.imaKIF) || (dio == Dio::kuf && !s.imaKUF) ||
                                (dio == Dio::uvoz && !s.imaUvoza);
            if (prazno && nadjeno == s.polja.end()) {
                EXPECT_FALSE(dobiveno.has_value()) << polje.ime << " = " << *dobiveno;
                continue;
            }
            // ASSERT rather than EXPECT: a missing value ends the whole test, the remaining cases
            // included.
            ASSERT_TRUE(dobiveno.has_value()) << polje.ime;
            EXPECT_DOUBLE_EQ(*dobiveno, nadjeno == s.polja.end() ? 0.0 : nadjeno->second) << polje.ime;
        }
    }
}

// A computation that cannot run is an error with its reason, never an empty return.
TEST_F(PdvPrijava, AFailingComputationIsAnError) {
    // One valid March row, so each failure below comes from the period alone and not from empty
    // data.
    isprazni();
    upisi({{"regPDV", 117, 17}}, {}, {});
    // razlog is a substring the error message must contain: the bad table's name, the word for
    // month, the phrase rejecting a kinds string that is not a list of numbers, and the word for
    // decimals.
    const struct {
        const char* ime;
        PeriodPDVprijave period;
        const char* razlog;
    } slucajevi[] = {
        {"MissingPartnerTable", {2026, 3, "(1,5)", "nema_partnera", 0}, "nema_partnera"},
        {"MonthOutOfRange", {2026, 13, "(1,5)", "partner", 0}, "Mjesec"},
        {"KindsThatAreNotNumbers", {2026, 3, "(1) or 1=1 or (1", "partner", 0}, "nisu lista brojeva"},
        {"TooManyDecimals", {2026, 3, "(1,5)", "partner", 3}, "decimala"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        // Any exception other than db::DbError escapes the catch and fails the test as well.
        try {
            generisiPodatke(*conn, s.period);
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_NE(std::string(e.what()).find(s.razlog), std::string::npos) << e.what();
        }
    }
    // The decimals text must be a whole number; "0,5" is rejected and "2" reads as 2.
    EXPECT_THROW(decimalePDVprijave("0,5"), db::DbError);
    EXPECT_EQ(decimalePDVprijave("2"), 2);
    // Hiding ukuf makes the import part's query fail. EXPECT_THROW does not stop the test, so the
    // table is renamed back even when that check fails.
    conn->execute("rename table ukuf to ukuf_sklonjen");
    EXPECT_THROW(prijava(3), db::DbError);
    conn->execute("rename table ukuf_sklonjen to ukuf");
}

// A generated year: every month's return equals the same sums taken in whole cents over the
// rows and rounded by the one rounding door, with 0 and with 2 decimals.
TEST_F(PdvPrijava, TheServerSumsEqualACentComputation) {
    // 1200 KIF and 600 KUF rows. Each sample generator numbers its own rows from 1, so the two do
    // not clash.
    isprazni();
    velmora::testing::upisiPrimjerKIFa(*conn, 1200, 2026);
    velmora::testing::upisiPrimjerKUFa(*conn, 600, 2026);
    // The month chosen here, kif_mjesec when set and otherwise the date's month, matches the
    // booking rule the KifMonth case checks.
    const auto kif = conn->query("select kif_tip, uiznos, uporez, vdokid, dpdv, if(ifnull(kif_mjesec,0)<>0,"
                                 "kif_mjesec,month(datum)) m from dokument where year(datum)=2026");
    const auto kuf = conn->query("select mjesec, dob_kuf, fiznosbezp, ulpodbitni, pnaknada from kuf");
    const auto ukuf = conn->query("select mjesec, fiznossap, ulporez, ulp_d, ulp_u, ulp_neodb from ukuf");
    // llround to whole cents keeps a stored 0.29 from becoming 28 through binary error. NULL
    // counts as 0.
    auto c = [](const db::Value& v) { return v.isNull() ? 0LL : std::llround(v.asDouble() * 100); };
    // Three months × two decimal settings. The sums below are rebuilt for each pair.
    for (int mjesec : {1, 6, 12})
        for (int decimale : {0, 2}) {
            SCOPED_TRACE(std::to_string(mjesec) + "/" + std::to_string(decimale));
            std::map<std::string, long long> centi;
            for (std::size_t i = 0; i < kif.size(); ++i) {
                const std::string tip = kif.at(i, "kif_tip").asString();
                const int vrsta = static_cast<int>(kif.at(i, "vdokid").asInt());
                // Only kinds 1 and 5 count, as in the period "(1,5)", so the sample's pro-formas
                // (vdokid 2) stay out.
                if (kif.at(i, "m").asInt() != mjesec || (vrsta != 1 && vrsta != 5)) continue;
                const long long porez = c(kif.at(i, "uporez")), osnovica = c(kif.at(i, "uiznos")) - porez;
                // Export goes to 12 and exemption without deduction to 13. Every other category
                // goes to 11 and 51; exemption with deduction goes there too, and the sample gives
                // it 0 VAT.
                if (tip == "izvoz")
                    centi["k12"] += osnovica;
                else if (tip == "oslobBezPravaOdbitka")
                    centi["k13"] += osnovica;
                else {
                    centi["k11"] += osnovica;
                    centi["k51"] += porez;
                }
                // VAT of unregistered buyers summed over all areas, checked against fields 32 to
                // 34 together below.
                if (tip == "neregPDV") centi["k3x"] += porez;
            }
            for (std::size_t i = 0; i < kuf.size(); ++i) {
                if (kuf.at(i, "mjesec").asInt() != mjesec) continue;
                const std::string dob = kuf.at(i, "dob_kuf").asString();
                // Farmers go to 23 and every other supplier to 21. Only registered suppliers' VAT
                // reaches 41.
                centi[dob == "poljoprivreda" ? "k23" : "k21"] += c(kuf.at(i, "fiznosbezp"));
                if (dob == "u PDV") centi["k41"] += c(kuf.at(i, "ulpodbitni"));
                centi["k43"] += c(kuf.at(i, "pnaknada"));
            }
            for (std::size_t i = 0; i < ukuf.size(); ++i) {
                if (ukuf.at(i, "mjesec").asInt() != mjesec) continue;
                // Same split as the Import cases: base is the total minus VAT, and deductible VAT
                // is floored at 0.
                centi["k22"] += c(ukuf.at(i, "fiznossap")) - c(ukuf.at(i, "ulporez"));
                centi["k42"] += std::max(0LL, c(ukuf.at(i, "ulp_d")) + c(ukuf.at(i, "ulp_u")) -
                                                  c(ukuf.at(i, "ulp_neodb")));
            }
            const PodaciPDVprijave p = prijava(mjesec, decimale);
            // Rounds once, on the exact sum in cents. centi[ime] gives 0 for a field no row
            // reached.
            auto ocekivano = [&](const char* ime) { return zaokruzi(centi[ime] / 100.0, decimale); };
            // value_or(-1e9) makes an empty field fail the comparison instead of being
            // dereferenced.
            for (const char* ime : {"k11", "k12", "k13", "k51", "k21", "k22", "k23", "k41", "k42", "k43"})
                EXPECT_DOUBLE_EQ(p.polje(ime).value_or(-1e9), ocekivano(ime)) << ime;
            // Demo partners are of FBiH and RS only.
            EXPECT_NEAR(*p.k32 + *p.k33 + *p.k34, ocekivano("k3x"), 2.0);
            // 61 and 71 are checked against the returned fields themselves: 61 is the rounded sum
            // of 41 to 43, and 71 is 51 − 61, rounded.
            EXPECT_DOUBLE_EQ(*p.k61, zaokruzi(*p.k41 + *p.k42 + *p.k43, decimale));
            EXPECT_DOUBLE_EQ(*p.k71, zaokruzi(*p.k51 - *p.k61, decimale));
        }
}

// A Bosnian desktop writes decimal commas: the return of a month is the same there as under the
// C locale, field by field, and the same as the sums taken in cents (a figure read by the
// desktop's locale would drop the decimals of every sum, field 71 one KM off).
TEST_F(PdvPrijava, TheSameReturnUnderTheCAndTheBosnianLocale) {
    // A smaller year (240 KIF rows, 120 KUF rows) is enough for March to have rows in every part.
    isprazni();
    velmora::testing::upisiPrimjerKIFa(*conn, 240, 2026);
    velmora::testing::upisiPrimjerKUFa(*conn, 120, 2026);
    for (int decimale : {0, 2}) {
        SCOPED_TRACE(decimale);
        PodaciPDVprijave podC, podBs;
        {
            velmora::testing::ScopedLocale c("C");
            // The C-locale return is computed inside its own block, so the locale applies only to
            // this call.
            podC = prijava(3, decimale);
        }
        {
            velmora::testing::ScopedLocale bs(velmora::testing::bosnianLocale);
            // Fails the test when the machine lacks the Bosnian locale, rather than comparing two
            // C-locale runs.
            ASSERT_TRUE(bs.set()) << "the test command generates " << velmora::testing::bosnianLocale;
            podBs = prijava(3, decimale);
        }
        int saDecimalama = 0;
        for (const auto& polje : PodaciPDVprijave::polja()) {
            // Compares whole optionals, so a field empty in one locale and present in the other
            // also fails.
            EXPECT_EQ(podBs.*polje.clan, podC.*polje.clan) << polje.ime;
            const PoljePrijave v = podC.*polje.clan;
            // Counts fields with a fraction. With 0 decimals every field is whole, so the count
            // only matters with 2.
            if (v && *v != std::trunc(*v)) ++saDecimalama;
        }
        // The month has sums with decimals, so that a reading that drops them shows.
        if (decimale == 2) {
            // More than five fractional sums make sure that a reading which drops decimals would
            // change the result.
            EXPECT_GT(saDecimalama, 5);
        }
        // March has rows in every part, so field 71 must be present under both locales.
        EXPECT_TRUE(podC.k71.has_value());
    }
}

} // namespace
