/*
 * Checks pripremiRacun, which turns a stored document into a FiskalniRacun or a refusal message,
 * and poreznaGrupa, which maps a VAT rate to a tax group. The FiscalCompany fixture fills the
 * database with the documents, partners and articles the cases read. Each test prepares a receipt
 * and checks its lines, payment, customer or refund flag.
 */
#include "fiscal/fiskalni_racun.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tremol/tremol_racun.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::fiscal;
using velmora::fiscal::testing::FiscalCompany;

using Receipt = FiscalCompany;

// Articles are summed per tax group, 140.40 in group 2 and 50.00 in group 4. The payment is those
// lines only, 190.40, while uiznos keeps the whole document total of 290.40.
TEST_F(Receipt, InvoiceSumsArticlesPerTaxGroupAndPaysTheLinesOnly) {
    invoice1234();
    PripremaRacuna p = pripremiRacun(*prodaja, 1234, {});
    ASSERT_TRUE(p.racun) << p.poruka;
    const FiskalniRacun& r = *p.racun;
    EXPECT_FALSE(r.povrat);
    ASSERT_EQ(r.stavke().size(), 2u);
    EXPECT_EQ(r.stavke()[0].grupa, 2);
    EXPECT_DOUBLE_EQ(r.stavke()[0].iznos, 140.40);
    EXPECT_EQ(r.stavke()[1].grupa, 4);
    EXPECT_DOUBLE_EQ(r.stavke()[1].iznos, 50.00);
    EXPECT_DOUBLE_EQ(r.uiznos, 290.40);
    EXPECT_DOUBLE_EQ(r.placanje(), 190.40);
    EXPECT_EQ(r.placKasaId, std::optional<std::string>("Gotovina"));
    EXPECT_EQ(r.idBrojKupca(), "4420012345678");
    // Three article lines are counted even though they merge into two groups.
    EXPECT_EQ(r.brojStavkiArtikala, 3);
}

// Document 1236 stores negative amounts. Both complaints come out with every line and the payment
// negative, for example −117.00 − 10.00 = −127.00.
TEST_F(Receipt, ComplaintIsARefundWithNegativeLinesWhateverTheStoredSign) {
    complaint1235();
    document(1236, 5, 2, 1, "R-2/26", 78, {{1, -117.00}, {3, -10.00}});
    for (int id : {1235, 1236}) {
        PripremaRacuna p = pripremiRacun(*prodaja, id, {});
        ASSERT_TRUE(p.racun) << p.poruka;
        EXPECT_TRUE(p.racun->povrat);
        for (const StavkaRacuna& s : p.racun->stavke())
            EXPECT_LT(s.iznos, 0) << id;
        EXPECT_LT(p.racun->placanje(), 0);
    }
    EXPECT_DOUBLE_EQ(pripremiRacun(*prodaja, 1236, {}).racun->placanje(), -127.00);
    // The customer's 13-character VAT number goes unchanged.
    EXPECT_EQ(pripremiRacun(*prodaja, 1235, {}).racun->idBrojKupca(), "4200000000009");
}

// A company that uses another company's partners and article catalogue sends that company's
// customer and article names (the tax rate still comes from its own assortments); a document
// whose partner is not there goes without a customer.
TEST_F(Receipt, CustomerAndArticlesComeFromTheTablesTheCompanyUses) {
    const std::string druga = velmora::fiscal::testing::kProdaja + "_izvori";
    prodaja->execute("drop database if exists " + druga);
    prodaja->execute("create database " + druga);
    prodaja->execute("create table " + druga + ".partner like partner");
    prodaja->execute("create table " + druga + ".artikal like artikal");
    prodaja->execute("insert into " + druga +
                     ".partner(id,naziv,ulica,mjesto,pttbroj,porbroj,identbroj) values"
                     "(1,'Zajednički kupac','Titova 1','Mostar','88000','','499999999999')");
    prodaja->execute("insert into " + druga +
                     ".artikal(id,naziv,mjera,asortimanid) values(1,'Zajednički hljeb','kom',1),"
                     "(2,'Zajedničko mlijeko','l',1),(3,'Zajednička knjiga','kom',2)");
    invoice1234();
    document(1241, 1, 7, 1, "41/26", 0, {{1, 11.70}});
    // The second part of the settings names the article and partner tables to read instead of the
    // company's own; the first part is left at its defaults.
    const PostavkeRacuna postavke{{}, {druga + ".artikal", druga + ".partner", ""}};

    PripremaRacuna p = pripremiRacun(*prodaja, 1234, postavke);
    ASSERT_TRUE(p.racun) << p.poruka;
    EXPECT_EQ(p.racun->partnerNaziv, "Zajednički kupac");
    EXPECT_EQ(p.racun->idBrojKupca(), "4499999999999");
    ASSERT_EQ(p.racun->stavke().size(), 2u);
    EXPECT_DOUBLE_EQ(p.racun->stavke()[0].iznos, 140.40);
    const tremol::TremolRacun t = tremol::procitajTremolRacun(*prodaja, *p.racun);
    EXPECT_TRUE(t.kupacPronadjen);
    EXPECT_EQ(t.kupacNaziv, "Zajednički kupac");
    EXPECT_EQ(t.kupacMjesto, "Mostar");
    ASSERT_EQ(t.artikli.size(), 3u);
    EXPECT_EQ(t.artikli[0].naziv, "Zajednički hljeb");
    EXPECT_EQ(t.artikli[2].naziv, "Zajednička knjiga");

    // Document 1241's partner is missing from the shared table, so the receipt goes out without a
    // customer and Tremol finds none.
    PripremaRacuna bezKupca = pripremiRacun(*prodaja, 1241, postavke);
    ASSERT_TRUE(bezKupca.racun) << bezKupca.poruka;
    EXPECT_EQ(bezKupca.racun->partnerNaziv, "");
    EXPECT_FALSE(tremol::procitajTremolRacun(*prodaja, *bezKupca.racun).kupacPronadjen);
    prodaja->execute("drop database " + druga);
}

TEST_F(Receipt, TheRefundFlagFollowsTheKindSettings) {
    document(1240, 7, 1, 1, "7/26", 55, {{1, 10.00}});
    // With complaints configured as kind 7 the same stored document is a refund.
    PripremaRacuna p = pripremiRacun(*prodaja, 1240, {{1, 7}, {}});
    ASSERT_TRUE(p.racun) << p.poruka;
    EXPECT_TRUE(p.racun->povrat);
    EXPECT_EQ(p.racun->fracbr, 55);
}

TEST_F(Receipt, DocumentsThatCannotBePrintedAreRefusedWithTheirMessage) {
    document(1, 2, 1, 1, "1/26", 0, {{1, 10.00}});            // a pro-forma invoice
    document(2, 1, 1, 1, "2/26", 123, {{1, 10.00}});          // already printed
    document(3, 1, 1, 1, "3/26", 0, {}, 50.00);               // services only
    document(4, 1, 1, 1, "4/26", 0, {{4, 12.00}});            // 20 %
    document(5, 1, 1, 1, "5/26", 0, {{5, 12.00}});            // no assortment: no rate
    document(6, 5, 1, 1, "6/26", 0, {{1, 12.00}});            // complaint without the refunded number
    document(7, 1, 1, 1, "7/26", 0, {{1, 5.00}, {2, -5.00}}); // lines that cancel out
    struct Slucaj {
        int id;
        const char* pocetak;
    } slucajevi[] = {
        {1, "Fiskalni isječak se štampa samo za FAKTURU i REKLAMACIJU!"},
        {2, "Fiskalni isječak za ovu fakturu je već odštampan!"},
        {3, "Dokument nema stavki artikala"},
        {4, "Greška? Pojavila se PDV stopa koja nije ni 0% ni 17% ! Artikal Uvozna roba ima stopu 20 %"},
        {5, "Artikal Bez asortimana nema poznatu PDV stopu"},
        {6, "Upišite broj fiskalnog isječka koji se reklamira"},
        {7, "Stavke artikala ovog dokumenta iznose 0"},
        {99, "Dokument 99 nije pronađen!"},
    };
    // Each document breaks one printing rule, and its refusal must start with the listed text; id
    // 99 does not exist at all.
    for (const Slucaj& s : slucajevi) {
        PripremaRacuna p = pripremiRacun(*prodaja, s.id, {});
        EXPECT_FALSE(p.racun) << s.id;
        EXPECT_TRUE(p.poruka.starts_with(s.pocetak)) << s.id << ": " << p.poruka;
    }
    // An invoice with receipt number 0 may be printed.
    document(8, 1, 1, 1, "8/26", 0, {{1, 5.00}});
    // fracbr 0 counts as not yet printed, so this invoice is accepted.
    EXPECT_TRUE(pripremiRacun(*prodaja, 8, {}).racun);
}

TEST(TaxGroup, RatesFallIntoTheirGroups) {
    // Only 0 and 17 have their own groups; any other rate, even 16.99, goes to group 3.
    EXPECT_EQ(poreznaGrupa(0), 4);
    EXPECT_EQ(poreznaGrupa(17), 2);
    EXPECT_EQ(poreznaGrupa(20), 3);
    EXPECT_EQ(poreznaGrupa(16.99), 3);
}

} // namespace
