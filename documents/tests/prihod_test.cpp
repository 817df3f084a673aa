/*
 * Tests how a document's revenue is split into goods, services and other. rasporediPrihod receives
 * the split already entered, whether it is automatic, the basis text, the total with VAT and the
 * VAT. It either assigns one amount to one part or keeps the split and warns. RecordingPrompt
 * keeps boxes in messages and notice lines in notices, so each case checks both. The Totals
 * fixture covers RekalkUkupno, which writes item sums into a dokument header, and RekalkPrihod,
 * which rebuilds the split from those sums, including how each reports a failure.
 */
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "documents/prihod.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::documents;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// The over-total warning carries no amounts, unlike the under-base warning below.
const std::string vecaOdUkupnog =
    " UPOZORENJE ! \r\n Zbir prihoda ne smije biti veći od iznosa fakture sa PDV-om.";
// Amounts appear with a comma for decimals and a dot for thousands: 1000 appears as "1.000,00" and
// 1248 as "1.248,00".
std::string manjaOdOsnovice(const std::string& zbir, const std::string& bezPDV) {
    return " UPOZORENJE ! \r\n Zbir prihoda ne smije biti manji od iznosa fakture bez PDV-a (zbir prihoda: " +
           zbir + " KM, bez PDV-a: " + bezPDV + " KM).";
}

// bilo is the goods amount before the call and sada the amount after it, in the same number
// format.
std::string robaPreracunata(const std::string& bilo, const std::string& sada) {
    return "Prihod po osnovu robe automatski preračunat!\r\n bilo: " + bilo + "\r\n sada: " + sada;
}

// ulaz is the split before the call and izlaz the split after it. The base without VAT is ukupno
// minus pdv. poruke lists the expected boxes, and obavijesti the expected notice lines, which
// defaults to none.
struct SplitCase {
    const char* name = nullptr;
    Prihod ulaz;
    bool automatski;
    const char* osnov = nullptr;
    double ukupno, pdv;
    Prihod izlaz;
    std::vector<std::string> poruke;          // boxes
    std::vector<std::string> obavijesti = {}; // the notice line
};

class RevenueSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(RevenueSplit, AssignsByBasisAndWarns) {
    const SplitCase& c = GetParam();
    RecordingPrompt prompt;
    // The case's split is copied because rasporediPrihod changes it in place.
    Prihod prihod = c.ulaz;
    rasporediPrihod(prihod, c.automatski, c.osnov, c.ukupno, c.pdv, prompt);
    EXPECT_DOUBLE_EQ(prihod.roba, c.izlaz.roba);
    EXPECT_DOUBLE_EQ(prihod.usluge, c.izlaz.usluge);
    EXPECT_DOUBLE_EQ(prihod.ostalo, c.izlaz.ostalo);
    EXPECT_EQ(prompt.messages, c.poruke);
    EXPECT_EQ(prompt.notices, c.obavijesti);
}

// With an empty automatic split, a basis ending in -bez-PDV takes the base (117 − 17 = 100) and
// any other basis takes the full 117. An unknown basis counts as goods, and only goods bases add
// the notice. A split already made is kept and is only checked: 20 + 97 = 117 passes, while 50 +
// 80 = 130 is over 117. Complaints carry negative amounts, so the checks go by size: a split of
// −30 is below the base of −38, and −30 − 20 = −50 goes past −44.46.
INSTANTIATE_TEST_SUITE_P(
    Cases, RevenueSplit,
    ::testing::Values(
        SplitCase{"services_without_vat", {}, true, "usluge-bez-PDV", 117, 17, {0, 100, 0}, {}},
        SplitCase{"services", {}, true, "usluge", 117, 17, {0, 117, 0}, {}},
        SplitCase{"other", {}, true, "ostalo", 117, 17, {0, 0, 117}, {}},
        SplitCase{"other_without_vat", {}, true, "ostalo-bez-PDV", 117, 17, {0, 0, 100}, {}},
        SplitCase{"goods_say_they_were_recomputed",
                  {},
                  true,
                  "roba",
                  117,
                  17,
                  {117, 0, 0},
                  {},
                  {robaPreracunata("0,00", "117,00")}},
        SplitCase{"goods_without_vat",
                  {},
                  true,
                  "roba-bez-PDV",
                  117,
                  17,
                  {100, 0, 0},
                  {},
                  {robaPreracunata("0,00", "100,00")}},
        SplitCase{"unknown_basis_is_goods",
                  {},
                  true,
                  "nešto",
                  58.5,
                  8.5,
                  {58.5, 0, 0},
                  {},
                  {robaPreracunata("0,00", "58,50")}},
        SplitCase{"a_split_already_made_stays", {20, 97, 0}, true, "roba", 117, 17, {20, 97, 0}, {}},
        SplitCase{"more_than_the_total", {50, 80, 0}, true, "roba", 117, 17, {50, 80, 0}, {vecaOdUkupnog}},
        SplitCase{"less_than_without_vat",
                  {50, 0, 0},
                  false,
                  "roba",
                  117,
                  17,
                  {50, 0, 0},
                  {manjaOdOsnovice("50,00", "100,00")}},
        SplitCase{"less_than_without_vat_in_thousands",
                  {1000, 0, 0},
                  false,
                  "roba",
                  1460.16,
                  212.16,
                  {1000, 0, 0},
                  {manjaOdOsnovice("1.000,00", "1.248,00")}},
        SplitCase{
            "manual_and_empty", {}, false, "usluge", 117, 17, {0, 0, 0}, {manjaOdOsnovice("0,00", "100,00")}},
        // A complaint carries negative amounts: a right split warns of nothing.
        SplitCase{"complaint_goods_with_vat",
                  {},
                  true,
                  "roba",
                  -44.46,
                  -6.46,
                  {-44.46, 0, 0},
                  {},
                  {robaPreracunata("0,00", "-44,46")}},
        SplitCase{
            "complaint_services_without_vat", {}, true, "usluge-bez-PDV", -44.46, -6.46, {0, -38, 0}, {}},
        SplitCase{
            "complaint_split_by_hand", {-20, -24.46, 0}, false, "roba", -44.46, -6.46, {-20, -24.46, 0}, {}},
        SplitCase{"complaint_less_than_without_vat",
                  {-30, 0, 0},
                  false,
                  "roba",
                  -44.46,
                  -6.46,
                  {-30, 0, 0},
                  {manjaOdOsnovice("-30,00", "-38,00")}},
        SplitCase{"complaint_more_than_the_total",
                  {-30, -20, 0},
                  false,
                  "roba",
                  -44.46,
                  -6.46,
                  {-30, -20, 0},
                  {vecaOdUkupnog}},
        SplitCase{"empty_document", {}, true, "roba", 0, 0, {0, 0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Document 7 has two article rows and one service row, and its goods revenue is already 50.
// Document 8 has its own items but zero totals, which shows that only the document given is
// rewritten.
class Totals : public ::testing::Test {
  protected:
    void SetUp() override {
        radna = baza.connect();
        for (const char* tabela : {"dokument", "artdok", "usldok"})
            radna->execute(creationStatements().at(tabela));
        radna->executeBatch(
            "insert into dokument(id,vdokid,partnerid,uiznos,uporez,upopust,uniznos,ukBProba) "
            "values(7,1,1,999,99,9,9,50),(8,1,1,0,0,0,0,0);"
            "insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,popproc,popust,iznos,ncijena) "
            "values"
            "(7,1,3,10,5.1,0,0,35.1,8),(7,2,2,10,3.06,10,2,21.06,7.5),(8,1,100,10,170,0,0,1170,8);"
            "insert into usldok(dokumentid,uslugaid,kolicina,cijena,porez,popproc,popust,iznos) values"
            "(7,1,1,100,17,0,0,117),(8,1,1,1,0.17,0,0,1.17)");
    }
    // Reads one document's header totals and revenue split. The int id makes the where clause a
    // plain number.
    db::ResultSet zaglavlje(int id) {
        return radna->query(
            "select uiznos,uporez,upopust,uniznos,ukBProba,ukBPusluge,ukBPostalo from dokument "
            "where id=" +
            std::to_string(id));
    }

    ScratchDatabase baza{"radna"};
    std::unique_ptr<db::Connection> radna;
    RecordingPrompt prompt;
};

TEST_F(Totals, SumsTheDocumentsItemsAndPurchaseValueOfArticlesOnly) {
    RekalkUkupno(*radna, "7", prompt);
    EXPECT_TRUE(prompt.messages.empty());
    db::ResultSet z = zaglavlje(7);
    EXPECT_DOUBLE_EQ(z.at(0, "uiznos").asDouble(), 35.1 + 21.06 + 117);
    EXPECT_DOUBLE_EQ(z.at(0, "uporez").asDouble(), 5.1 + 3.06 + 17);
    EXPECT_DOUBLE_EQ(z.at(0, "upopust").asDouble(), 2);
    EXPECT_DOUBLE_EQ(z.at(0, "uniznos").asDouble(), 3 * 8 + 2 * 7.5);
    EXPECT_DOUBLE_EQ(zaglavlje(8).at(0, "uiznos").asDouble(), 0) << "other documents are left alone";
}

// With no items the sums are stored as zero, read back as "0.00", and not left empty.
TEST_F(Totals, ADocumentWithoutItemsGetsZeros) {
    radna->execute("delete from artdok where dokumentid=7");
    radna->execute("delete from usldok where dokumentid=7");
    RekalkUkupno(*radna, "7", prompt);
    db::ResultSet z = zaglavlje(7);
    for (const char* kolona : {"uiznos", "uporez", "upopust", "uniznos"})
        EXPECT_EQ(z.at(0, kolona).asString(), "0.00") << kolona;
}

TEST_F(Totals, RevenueIsRebuiltFromNothing) {
    RekalkUkupno(*radna, "7", prompt);
    // The notice's old amount reads 0,00 even though the header held 50, so the split is cleared
    // before goods receive the full 173.16.
    RekalkPrihod(*radna, "7", "roba", prompt);
    db::ResultSet z = zaglavlje(7);
    EXPECT_DOUBLE_EQ(z.at(0, "ukBProba").asDouble(), 173.16);
    EXPECT_DOUBLE_EQ(z.at(0, "ukBPusluge").asDouble(), 0);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(prompt.notices, std::vector<std::string>{robaPreracunata("0,00", "173,16")})
        << "the old split of 50 is not where it starts from";

    prompt.notices.clear();
    // Without VAT, services get 173.16 − 25.16 = 148 and goods drop to 0. No notice appears,
    // because only goods bases produce one.
    RekalkPrihod(*radna, "7", "usluge-bez-PDV", prompt);
    z = zaglavlje(7);
    EXPECT_DOUBLE_EQ(z.at(0, "ukBProba").asDouble(), 0);
    EXPECT_DOUBLE_EQ(z.at(0, "ukBPusluge").asDouble(), 173.16 - 25.16);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(prompt.notices.empty());
}

// Neither call throws. Each shows its own box: the totals fail because usldok is gone, and the
// revenue fails because a header column it writes is gone.
TEST_F(Totals, FailuresShowTheirMessages) {
    radna->execute("drop table usldok");
    RekalkUkupno(*radna, "7", prompt);
    radna->execute("alter table dokument drop column ukBPostalo");
    RekalkPrihod(*radna, "7", "usluge", prompt);
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{"Greška pri rekalkulaciji ukupno?",
                                                         "Greška pri rekalkulaciji prihoda?"}));
}

TEST_F(Totals, TheIdGoesInAsALiteral) {
    // The quotes and "or" would widen the where clause if pasted into the statement. Document 8
    // staying at zero shows the whole text is treated as one id.
    RekalkUkupno(*radna, "7\" or id<>\"7", prompt);
    EXPECT_DOUBLE_EQ(zaglavlje(8).at(0, "uiznos").asDouble(), 0)
        << "the other document's items were not summed";
}

} // namespace
