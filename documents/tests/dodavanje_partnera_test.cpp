/*
 * Tests dodajNovogPartnera, which hands a partner window to a callback. When the callback returns
 * true, the newly stored partner's id goes into the header's partnerid. When it cancels, the call
 * reports failure and the header keeps partner 1.
 */
#include "catalogue/tests/katalog_partnera.h"
#include "documents/dodavanje_partnera.h"

namespace {

using namespace velmora;
using namespace velmora::documents;

// A document header being entered for partner 1.
class DodavanjePartnera : public velmora::testing::KatalogPartnera {
  protected:
    void SetUp() override {
        KatalogPartnera::SetUp();
        // The table is created here, after the member zaglavlje was already built over it, so the
        // header is only opened once the table exists.
        conn->execute(creationStatements().at("dokument"));
        zaglavlje.open();
        zaglavlje.insert();
        zaglavlje.setField("partnerid", db::Value::of(std::int64_t{1}));
    }

    db::DataSet zaglavlje = db::DataSet::table(*conn, "dokument");
    TFormAzPartner partner{partneri, *conn, prompt};
};

TEST_F(DodavanjePartnera, NewPartnerBecomesTheDocumentsPartner) {
    bool obavezan = false;
    const bool ok = dodajNovogPartnera(zaglavlje, partner, true, [&](TFormAzPartner& prozor) {
        obavezan = prozor.identBrojObavezan();
        prozor.FormShow();
        // The window must have put the catalogue's partneri into insert before the fields are
        // typed.
        EXPECT_EQ(partneri.state(), db::DataSetState::Insert);
        partneri.setField("naziv", "Energoinvest d.d.");
        partneri.setField("id2", "E5");
        partneri.setField("identbroj", "4200000000009");
        if (!prozor.potvrdi()) return false;
        prozor.vratiSe();
        return true;
    });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(obavezan);
    const auto novi =
        conn->query("select id from partner where naziv='Energoinvest d.d.'").at(0, "id").asInt();
    EXPECT_EQ(zaglavlje.field("partnerid").asInt(), novi);
}

TEST_F(DodavanjePartnera, CancelledWindowLeavesThePartner) {
    const bool ok = dodajNovogPartnera(zaglavlje, partner, false, [&](TFormAzPartner& prozor) {
        prozor.FormShow();
        prozor.otkazi();
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(zaglavlje.field("partnerid").asInt(), 1);
    // The fixture's three partners remain, so cancelling stored none.
    EXPECT_EQ(conn->query("select count(*) n from partner").at(0, "n").asInt(), 3);
}

} // namespace
