/*
 * Tests the partner window's delivery places (parmi) and its special partner–article links
 * (parart), which it shows in two boxes beside the partner. SetUp creates parmi, parart and
 * artikal with rows for partners 1 and 2 only, then opens mjesta ordered by place name, and opens
 * veze. The window is given partneri, those two datasets, the qualified artikal table, the
 * connection and prompt. prikaziMjestaIVeze narrows both datasets to the current partner;
 * osnovniPodaci or zatvori lift that restriction. potvrdiMjesto and potvrdiVezu confirm the row
 * being entered from text as typed.
 */
#include "catalogue/tests/katalog_partnera.h"
#include "documents/az_partner1.h"

namespace {

using namespace velmora;
using namespace velmora::documents;

// Partners 1 to 3 with delivery places and article links of partners 1 and 2.
class AzPartner1 : public velmora::testing::KatalogPartnera {
  protected:
    void SetUp() override {
        KatalogPartnera::SetUp();
        for (const char* tabela : {"parmi", "parart", "artikal"})
            conn->execute(creationStatements().at(tabela));
        conn->execute("insert into parmi(id,partnerid,mjisporuke) values(1,1,'Skladište Rajlovac'),"
                      "(2,2,'Velika Kladuša, pogon 1'),(3,2,'Cazin, prodavnica')");
        conn->execute("insert into artikal(id,naziv,cijenabp,cijena) "
                      "values(1,'Čokolada',2.5,2.93),(2,'Brašno',1.1,1.29)");
        conn->execute(
            "insert into parart(id,partnerid,artikalid,cijenabp,rabat) values(1,1,1,2.2,0),(2,2,2,1,5)");
        // The order is set before open, which is why partner 2's places are listed Cazin first.
        mjesta.setOrder("mjisporuke");
        mjesta.open();
        veze.open();
    }

    // Rows of a table as "partnerid:value" in id order.
    std::string redovi(const std::string& upit) {
        std::string tekst;
        auto rs = conn->query(upit);
        for (std::size_t i = 0; i < rs.size(); ++i)
            tekst += (i ? "|" : "") + rs.at(i, "p").asString() + ":" + rs.at(i, "v").asString();
        return tekst;
    }
    std::vector<std::string> vidljiva(db::DataSet& skup, const char* kolona) {
        std::vector<std::string> vrijednosti;
        // Walks the whole dataset from first, so the cursor ends at eof.
        for (skup.first(); !skup.eof(); skup.next())
            vrijednosti.push_back(skup.field(kolona).asString());
        return vrijednosti;
    }
    void naPartnera(std::int64_t id) { ASSERT_TRUE(partneri.locate("id", db::Value::of(id))); }

    db::DataSet mjesta = db::DataSet::table(*conn, "parmi");
    db::DataSet veze = db::DataSet::table(*conn, "parart");
    // Members are built in declaration order, so mjesta and veze exist before the window receives
    // them.
    TFormAzPartner1 prozor{partneri, mjesta, veze, baza.name() + ".artikal", *conn, prompt};
};

TEST_F(AzPartner1, ButtonIsOffInPickModeWhileAPartnerIsEnteredAndWhileTheBoxesShow) {
    prozor.FormShow();
    EXPECT_TRUE(prozor.mjestaIVezeOmoguceno());
    prozor.dodaj();
    // The button is off while a partner row is being entered.
    EXPECT_FALSE(prozor.mjestaIVezeOmoguceno());
    prozor.prikaziMjestaIVeze();
    // The boxes cannot be opened during that entry.
    EXPECT_FALSE(prozor.mjestaIVezePrikazana());
    prozor.otkazi();
    prozor.prikaziMjestaIVeze();
    EXPECT_TRUE(prozor.mjestaIVezePrikazana());
    // While the boxes show, the button is off again.
    EXPECT_FALSE(prozor.mjestaIVezeOmoguceno());

    TFormAzPartner1 izbor{partneri, mjesta, veze, baza.name() + ".artikal", *conn, prompt};
    // A second window over the same datasets, after postaviIzbor(false), shows with the button
    // off.
    izbor.postaviIzbor(false);
    izbor.FormShow();
    EXPECT_FALSE(izbor.mjestaIVezeOmoguceno());
}

TEST_F(AzPartner1, BoxesShowOnlyTheCurrentPartnersRowsUntilOsnovniPodaci) {
    prozor.FormShow();
    naPartnera(2);
    prozor.prikaziMjestaIVeze();
    EXPECT_EQ(vidljiva(mjesta, "mjisporuke"),
              (std::vector<std::string>{"Cazin, prodavnica", "Velika Kladuša, pogon 1"}));
    // Only partner 2's link, article 2, remains visible.
    EXPECT_EQ(vidljiva(veze, "artikalid"), std::vector<std::string>{"2"});
    EXPECT_EQ(prozor.mjesta().naslov(), "mjesta isporuke");
    EXPECT_EQ(prozor.veze().naslov(), "veza sa artiklima");
    ASSERT_EQ(prozor.artikli().size(), 2u);
    EXPECT_EQ(prozor.artikli()[0].naziv, "Brašno");
    ASSERT_TRUE(prozor.artikal("1"));
    // The stored 2.5 is given as text with two decimals.
    EXPECT_EQ(prozor.artikal("1")->cijenabp, "2.50");
    prozor.osnovniPodaci();
    EXPECT_FALSE(prozor.mjestaIVezePrikazana());
    // After osnovniPodaci both datasets show all rows again: 3 places and 2 links.
    EXPECT_EQ(mjesta.recordCount(), 3u);
    EXPECT_EQ(veze.recordCount(), 2u);
}

TEST_F(AzPartner1, DeliveryPlaceIsAddedCorrectedAndDeletedWithoutAQuestion) {
    prozor.FormShow();
    naPartnera(3);
    prozor.prikaziMjestaIVeze();
    EXPECT_TRUE(vidljiva(mjesta, "mjisporuke").empty());
    StavkePartnera& okvir = prozor.mjesta();
    okvir.dodaj();
    EXPECT_EQ(okvir.naslov(), "Dodavanje novog mjesta isporuke");
    // The text is stored as typed, quotes included.
    prozor.potvrdiMjesto("Bihać, \"Centar\"");
    EXPECT_EQ(okvir.naslov(), "mjesta isporuke");
    EXPECT_EQ(vidljiva(mjesta, "mjisporuke"), std::vector<std::string>{"Bihać, \"Centar\""});
    okvir.ispravi();
    EXPECT_EQ(okvir.naslov(), "Ispravka mjesta isporuke");
    prozor.potvrdiMjesto("Bihać, Centar");
    EXPECT_EQ(redovi("select partnerid p, mjisporuke v from parmi order by id"),
              "1:Skladište Rajlovac|2:Velika Kladuša, pogon 1|2:Cazin, prodavnica|3:Bihać, Centar");
    okvir.brisi();
    // Deleting asks nothing.
    EXPECT_TRUE(prompt.questions.empty());
    EXPECT_FALSE(okvir.imaRedova());
    EXPECT_EQ(redovi("select partnerid p, mjisporuke v from parmi order by id"),
              "1:Skladište Rajlovac|2:Velika Kladuša, pogon 1|2:Cazin, prodavnica");
}

TEST_F(AzPartner1, CancelledDeliveryPlaceIsNotStored) {
    prozor.FormShow();
    naPartnera(1);
    prozor.prikaziMjestaIVeze();
    prozor.mjesta().ispravi();
    mjesta.setField("mjisporuke", "Ne snima se");
    // otkazi drops the edit, so the window is back to its plain title and nothing is stored.
    prozor.mjesta().otkazi();
    EXPECT_EQ(prozor.mjesta().naslov(), "mjesta isporuke");
    EXPECT_EQ(conn->query("select count(*) n from parmi where mjisporuke='Ne snima se'").at(0, "n").asInt(),
              0);
}

TEST_F(AzPartner1, ArticleLinkTakesTheChosenArticleAndTheTypedPriceAndDiscount) {
    prozor.FormShow();
    naPartnera(1);
    prozor.prikaziMjestaIVeze();
    StavkePartnera& okvir = prozor.veze();
    okvir.dodaj();
    EXPECT_EQ(okvir.naslov(), "Dodavanje nove spec.veze partnera i artikla");
    // Price and discount typed with a decimal comma are accepted.
    ASSERT_TRUE(prozor.potvrdiVezu("2", "0,95", "3,5"));
    EXPECT_EQ(vidljiva(veze, "artikalid"), (std::vector<std::string>{"1", "2"}));
    okvir.ispravi();
    EXPECT_EQ(okvir.naslov(), "Ispravka spec.veze partnera i artikla");
    ASSERT_TRUE(prozor.potvrdiVezu("2", "0.9", ""));
    EXPECT_EQ(redovi("select partnerid p, concat(artikalid,'/',cijenabp,'/',ifnull(rabat,'-')) v from parart "
                     "order by id"),
              "1:1/2.20/0.00|2:2/1.00/5.00|1:2/0.90/-");
    okvir.brisi();
    EXPECT_EQ(vidljiva(veze, "artikalid"), std::vector<std::string>{"1"});
    // Deleting removes only the new link, and the two links from SetUp remain.
    EXPECT_EQ(conn->query("select count(*) n from parart").at(0, "n").asInt(), 2);
}

TEST_F(AzPartner1, ArticleLinkWithoutAnArticleOrWithABadNumberStaysInEntry) {
    prozor.FormShow();
    naPartnera(1);
    prozor.prikaziMjestaIVeze();
    prozor.veze().dodaj();
    EXPECT_FALSE(prozor.potvrdiVezu("", "1", "0"));
    // An empty id and an unknown article id get the same message.
    EXPECT_FALSE(prozor.potvrdiVezu("99", "1", "0"));
    // A number with more than one comma is refused and quoted in the message.
    EXPECT_FALSE(prozor.potvrdiVezu("1", "1,2,3", "0"));
    EXPECT_EQ(prompt.messages,
              (std::vector<std::string>{"Ažuriranje nemoguće:\n\rNiste odabrali artikal!",
                                        "Ažuriranje nemoguće:\n\rNiste odabrali artikal!",
                                        "Ažuriranje nemoguće:\n\rNeispravan broj: \"1,2,3\""}));
    // After the refusals the row is still being entered and parart is unchanged.
    EXPECT_TRUE(prozor.veze().uUnosu());
    EXPECT_EQ(conn->query("select count(*) n from parart").at(0, "n").asInt(), 2);
}

TEST_F(AzPartner1, ClosingWhileTheBoxesShowRemovesTheRestrictionAndTheUnconfirmedRow) {
    prozor.FormShow();
    naPartnera(2);
    prozor.prikaziMjestaIVeze();
    prozor.mjesta().dodaj();
    // Closing with an unconfirmed row cancels that row, hides the boxes and clears the filter,
    // leaving all 3 places.
    prozor.zatvori();
    EXPECT_FALSE(prozor.mjestaIVezePrikazana());
    EXPECT_EQ(mjesta.state(), db::DataSetState::Browse);
    EXPECT_EQ(mjesta.recordCount(), 3u);
    EXPECT_TRUE(mjesta.filter().empty());
}

} // namespace
