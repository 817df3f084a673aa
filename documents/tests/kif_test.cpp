/*
 * Tests the KIF helpers. KifVrste turns the invoice and complaint kinds into a set of document
 * kinds and the list text sVDKIF. odrediBrojKIFa uses that set to give a header row its kif_id
 * flag and kif_rbr number, taken as one more than the highest number among the flagged company
 * documents, leaving out the header's own row. odrediMjesecKIFa fills an empty or zero kif_mjesec
 * from the date, and mjesecKIFa builds the SQL expression that selects by booked month. Headers
 * live in a separate working database, while numbers are read from the company database.
 */
#include "core/db/data_set.h"
#include "core/table_ddl.h"
#include "core/tests/test_database.h"
#include "documents/kif.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

using namespace velmora;
using namespace velmora::documents;
using velmora::testing::ScratchDatabase;

// ---- The KIF kinds and their text ----

struct VrsteCase {
    // Used as the generated test name.
    const char* name = nullptr;
    // Invoice kind passed to setVrsteDokZaKIF.
    int faktura;
    // Complaint kind passed with it.
    int reklamacija;
    // Expected sVDKIF text: ascending ids in parentheses, with duplicates written once.
    const char* tekst = nullptr;
    std::set<int> clanovi;   // kinds that must be in the set
    std::set<int> neclanovi; // kinds that must not
};

class KifVrsteTest : public ::testing::TestWithParam<VrsteCase> {};

TEST_P(KifVrsteTest, SetAndText) {
    const VrsteCase& c = GetParam();
    KifVrste vrste;
    vrste.setVrsteDokZaKIF(c.faktura, c.reklamacija);
    EXPECT_EQ(vrste.sVDKIF(), c.tekst);
    for (int id : c.clanovi)
        EXPECT_TRUE(vrste.sadrzi(id)) << id;
    for (int id : c.neclanovi)
        EXPECT_FALSE(vrste.sadrzi(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Kif, KifVrsteTest,
    ::testing::Values(VrsteCase{"InvoiceAndComplaint", 1, 5, "(1,5)", {1, 5}, {0, 2, 3, 4, 6}},
                      VrsteCase{"BothTheSameKind", 1, 1, "(1)", {1}, {5}},
                      VrsteCase{"AscendingWhateverTheOrder", 7, 3, "(3,7)", {3, 7}, {1, 5}},
                      VrsteCase{"BoundsOfTheText", 0, 100, "(0,100)", {0, 100}, {1, 99}},
                      VrsteCase{"MemberAbove100IsNotInTheText", 101, 5, "(5)", {5, 101}, {100}},
                      VrsteCase{"IdsAbove103AreLeftOut", 104, 5, "(5)", {5}, {104, 103}},
                      VrsteCase{"NegativeIdsAreLeftOut", -1, -3, "()", {}, {-1, -3, 0}}),
    [](const ::testing::TestParamInfo<VrsteCase>& info) { return std::string(info.param.name); });

TEST(KifVrsteRebuild, SettingsChangedReplaceTheOldKinds) {
    KifVrste vrste;
    // A fresh KifVrste has no kinds and gives "()".
    EXPECT_EQ(vrste.sVDKIF(), "()");
    vrste.setVrsteDokZaKIF(1, 5);
    vrste.setVrsteDokZaKIF(2, 6);
    EXPECT_EQ(vrste.sVDKIF(), "(2,6)");
    EXPECT_FALSE(vrste.sadrzi(1));
    EXPECT_FALSE(vrste.sadrzi(5));
}

// ---- Number and month on the header row ----

db::Value n(std::int64_t value) {
    return db::Value::of(value);
}

// The company `dokument` and a working copy of it, as the document window has them.
class KifZaglavlje : public ::testing::Test {
  protected:
    // Both databases get the same dokument table. Kinds 1 and 5 are the KIF kinds for every test
    // of this fixture.
    void SetUp() override {
        firme = firma.connect();
        radnaKonekcija = radna.connect();
        firme->execute(creationStatements().at("dokument"));
        radnaKonekcija->execute(creationStatements().at("dokument"));
        vrste.setVrsteDokZaKIF(1, 5);
    }

    // A stored company document.
    void spremljen(int id, int vdokid, int kifId, int kifRbr, const char* datum = "2024-03-10",
                   int kifMjesec = 0) {
        // A company row for partner 1. A kifId of 0 means the row is not numbered in the KIF.
        firme->execute("insert into dokument(id,vdokid,partnerid,datum,kif_id,kif_rbr,kif_mjesec) values(" +
                       std::to_string(id) + "," + std::to_string(vdokid) + ",1,'" + datum + "'," +
                       std::to_string(kifId) + "," + std::to_string(kifRbr) + "," +
                       std::to_string(kifMjesec) + ")");
    }

    // The working header of document `id` (0: a new one) in edit or insert.
    db::DataSet& zaglavlje(int id, int vdokid, db::Value kifId, db::Value kifRbr) {
        // emplace replaces the header of any earlier call.
        header.emplace(db::DataSet::table(*radnaKonekcija, "dokument"));
        header->open();
        header->insert();
        // Id 0 leaves the id empty and the row stays in insert.
        if (id != 0) header->setField("id", db::Value::of(std::int64_t{id}));
        header->setField("vdokid", db::Value::of(std::int64_t{vdokid}));
        if (id != 0) {
            // For a known id, the row is posted and reopened for edit, so the header acts as a
            // stored row of the working copy.
            header->post();
            header->edit();
        }
        // The KIF fields are set after the post, so they are unsaved edits of the header.
        header->setField("kif_id", std::move(kifId));
        header->setField("kif_rbr", std::move(kifRbr));
        return *header;
    }

    void promijeniVrstu(int vdokid) {
        header->setField("vdokid", db::Value::of(std::int64_t{vdokid}));
        // Renumbers against the company database, as a kind chosen in the window would.
        odrediBrojKIFa(*header, *firme, vrste);
    }

    std::int64_t kifId() const { return header->field("kif_id").asInt(); }
    std::int64_t kifRbr() const { return header->field("kif_rbr").asInt(); }

    ScratchDatabase firma{"kif_pr"};
    ScratchDatabase radna{"kif_rad"};
    std::unique_ptr<db::Connection> firme;
    std::unique_ptr<db::Connection> radnaKonekcija;
    std::optional<db::DataSet> header;
    KifVrste vrste;
};

TEST_F(KifZaglavlje, FirstNumberIsOne) {
    // An empty company database gives 1.
    EXPECT_EQ(dajNoviBrojKIFa(*firme, 0), 1);
    zaglavlje(0, 1, db::Value::of(std::int64_t{1}), db::Value::of(std::int64_t{0}));
    odrediBrojKIFa(*header, *firme, vrste);
    EXPECT_EQ(kifId(), 1);
    EXPECT_EQ(kifRbr(), 1);
}

TEST_F(KifZaglavlje, NextNumberCountsOnlyNumberedDocumentsAndNotTheDocumentItself) {
    spremljen(1, 1, 1, 4);
    spremljen(2, 5, 1, 7);
    spremljen(3, 1, 0, 50); // not numbered in the KIF: its number does not count
    spremljen(4, 1, 1, 9);
    // Only flagged numbers count: 4, 7 and 9, so the next is 10, and document 3's 50 is ignored.
    // Leaving out document 4 gives a maximum of 7, so 8. Leaving out document 2 still leaves 9, so
    // 10.
    EXPECT_EQ(dajNoviBrojKIFa(*firme, 0), 10);
    EXPECT_EQ(dajNoviBrojKIFa(*firme, 4), 8) << "renumbering document 4 must not count its own 9";
    EXPECT_EQ(dajNoviBrojKIFa(*firme, 2), 10);
}

struct BrojCase {
    const char* name = nullptr;
    int vdokid;
    db::Value kifId;
    db::Value kifRbr;
    std::int64_t ocekivaniKifId;
    std::int64_t ocekivaniKifRbr;
};

class KifBroj : public KifZaglavlje, public ::testing::WithParamInterface<BrojCase> {};

TEST_P(KifBroj, ByKindAndExistingNumber) {
    const BrojCase& c = GetParam();
    spremljen(1, 1, 1, 4);
    spremljen(2, 5, 1, 7);
    // Header 9 is not in the company database, so with stored numbers 4 and 7 a fresh number is 8.
    zaglavlje(9, c.vdokid, c.kifId, c.kifRbr);
    odrediBrojKIFa(*header, *firme, vrste);
    EXPECT_EQ(kifId(), c.ocekivaniKifId);
    EXPECT_EQ(kifRbr(), c.ocekivaniKifRbr);
}

INSTANTIATE_TEST_SUITE_P(
    Kif, KifBroj,
    ::testing::Values(BrojCase{"NewInvoiceGetsMaxPlusOne", 1, n(0), n(0), 1, 8},
                      BrojCase{"ComplaintIsNumberedToo", 5, n(1), n(0), 1, 8},
                      BrojCase{"ExistingNumberIsKept", 1, n(1), n(4), 1, 4},
                      BrojCase{"NumberTypedByHandIsKept", 5, n(1), n(123), 1, 123},
                      BrojCase{"ZeroNumberWithFlagSetGetsANumber", 1, n(1), n(0), 1, 8},
                      BrojCase{"FlagOffWithANumberGetsAFreshOne", 1, n(0), n(4), 1, 8},
                      BrojCase{"EmptyFieldsCountAsZero", 1, db::Value::null(), db::Value::null(), 1, 8},
                      BrojCase{"OtherKindIsTakenOutOfTheKif", 2, n(1), n(4), 0, 0},
                      BrojCase{"OtherKindWithoutNumberStaysOut", 3, n(0), n(0), 0, 0}),
    [](const ::testing::TestParamInfo<BrojCase>& info) { return std::string(info.param.name); });

TEST_F(KifZaglavlje, KindChangedAwayAndBackGetsAFreshNumber) {
    spremljen(1, 1, 1, 7);
    spremljen(3, 1, 1, 4);
    // The company still holds document 3 with number 4. It is left out as the header's own row, so
    // the maximum seen is 7.
    zaglavlje(3, 1, n(1), n(4));
    odrediBrojKIFa(*header, *firme, vrste);
    ASSERT_EQ(kifRbr(), 4);

    promijeniVrstu(2);
    // Moving to a non-KIF kind clears the flag and the number.
    EXPECT_EQ(kifId(), 0);
    EXPECT_EQ(kifRbr(), 0);

    promijeniVrstu(1);
    EXPECT_EQ(kifId(), 1);
    // With the number cleared, the header no longer has a number to keep, so it gets 7 + 1.
    EXPECT_EQ(kifRbr(), 8) << "a fresh number, not the old 4";
}

struct MjesecCase {
    const char* name = nullptr;
    db::Value datum;
    db::Value kifMjesec;
    std::int64_t ocekivani;
};

class KifMjesec : public KifZaglavlje, public ::testing::WithParamInterface<MjesecCase> {};

TEST_P(KifMjesec, EmptyOrZeroTakesTheMonthOfTheDate) {
    const MjesecCase& c = GetParam();
    // The flag and number are already set, so only the month is being decided.
    zaglavlje(0, 1, n(1), n(1));
    header->setField("datum", c.datum);
    header->setField("kif_mjesec", c.kifMjesec);
    odrediMjesecKIFa(*header);
    EXPECT_EQ(header->field("kif_mjesec").asInt(), c.ocekivani);
}

INSTANTIATE_TEST_SUITE_P(
    Kif, KifMjesec,
    ::testing::Values(MjesecCase{"ZeroTakesTheDatesMonth", "2024-03-31", n(0), 3},
                      MjesecCase{"EmptyTakesTheDatesMonth", "2024-12-01", db::Value::null(), 12},
                      MjesecCase{"MonthSetByHandStays", "2024-03-31", n(4), 4},
                      MjesecCase{"NoDateLeavesItAsItIs", db::Value::null(), n(0), 0}),
    [](const ::testing::TestParamInfo<MjesecCase>& info) { return std::string(info.param.name); });

TEST_F(KifZaglavlje, KifMonthSelectsByTheBookedMonth) {
    // The date is in March, but the row is booked in month 4, so it must be selected for April.
    spremljen(1, 1, 1, 1, "2024-03-31", 4); // booked in April
    spremljen(2, 1, 1, 2, "2024-03-31", 0);
    spremljen(3, 5, 1, 3, "2024-04-15", 0);
    // Kind 2 is not in sVDKIF, so this row is never selected whatever its month.
    spremljen(4, 2, 0, 0, "2024-04-15", 0); // not a KIF kind
    auto ids = [&](const std::string& from, const std::string& alias, int mjesec) {
        // An empty alias gives unqualified column names, as in a query without a table alias.
        std::string a = alias.empty() ? "" : alias + ".";
        db::ResultSet rows =
            firme->query("select " + a + "id from " + from + " where " + a + "vdokid in " + vrste.sVDKIF() +
                         " and " + mjesecKIFa(alias) + "=" + std::to_string(mjesec) + " and YEAR(" + a +
                         "datum)=2024 order by " + a + "id");
        std::vector<std::int64_t> out;
        for (std::size_t r = 0; r < rows.size(); ++r)
            out.push_back(rows.rows()[r][0].asInt());
        return out;
    };
    // Document 1 is selected by its booked month 4 and document 3 by its date's month. Document 2
    // falls back to March.
    EXPECT_EQ(ids("dokument d", "d", 4), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(ids("dokument d", "d", 3), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(ids("dokument", "", 4), (std::vector<std::int64_t>{1, 3}));
}

} // namespace
