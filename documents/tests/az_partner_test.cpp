/*
 * Tests the main partner window: defaults for a new partner, what copying keeps, the checks run on
 * confirm, the choice lists of oblast and dob_kuf, the "@" proposal of the next id2 code, and
 * returning a partner in pick mode. Two parameterised suites drive the confirm checks and the code
 * proposals from case tables, and each case's ime becomes its test name. The window works over the
 * partneri dataset, the connection and the prompt provided by KatalogPartnera.
 */
#include "catalogue/tests/katalog_partnera.h"
#include "documents/az_partner.h"

#include <map>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;

class AzPartner : public velmora::testing::KatalogPartnera {
  protected:
    TFormAzPartner prozor{partneri, *conn, prompt};
};

TEST_F(AzPartner, NewPartnerGetsItsDefaults) {
    prozor.FormShow();
    prozor.dodaj();
    // dodaj fills these defaults, and kopiraj in the next test keeps the copied values instead.
    EXPECT_EQ(partneri.field("oblast").asString(), "FBiH");
    EXPECT_EQ(partneri.field("dob_kuf").asString(), "u PDV");
    EXPECT_EQ(partneri.field("rokpldana").asInt(), 7);
    EXPECT_EQ(partneri.field("drzava").asString(), "BiH");
}

TEST_F(AzPartner, CopiedPartnerKeepsTheCopiedValues) {
    conn->execute("update partner set oblast='RS', rokpldana=30 where id=2");
    prozor.FormShow();
    ASSERT_TRUE(partneri.locate("id", db::Value::of(std::int64_t{2})));
    prozor.kopiraj();
    EXPECT_EQ(partneri.field("oblast").asString(), "RS");
    EXPECT_EQ(partneri.field("rokpldana").asInt(), 30);
}

// One confirm scenario: the window's setting, the codes typed, add or correct, and the expected
// outcome.
struct SlucajPotvrde {
    const char* ime = nullptr;
    bool obavezan; // the identification number is required
    const char* id2 = nullptr;
    const char* identbroj = nullptr;
    bool ispravka;                // correcting partner 1 instead of adding
    const char* poruka = nullptr; // "" when the row is posted; "dup" the duplicate code message
};

// Only the shared start of the duplicate message; the test appends the qualified partner table
// name.
const std::string duplikat = "Ažuriranje nemoguće:\n\rVeć postoji partner sa istom ID2 šifrom!\n\rTabela:";

class PotvrdaPartnera : public AzPartner, public ::testing::WithParamInterface<SlucajPotvrde> {};

TEST_P(PotvrdaPartnera, RefusesADuplicateCodeAndAMissingIdNumber) {
    const auto& c = GetParam();
    // The requirement is set before FormShow.
    prozor.postaviIdentBrojObavezan(c.obavezan);
    prozor.FormShow();
    if (c.ispravka) {
        ASSERT_TRUE(partneri.locate("id", db::Value::of(std::int64_t{1})));
        prozor.ispravi();
    } else {
        prozor.dodaj();
        // A new row gets a name so that only the code and id number decide the outcome.
        partneri.setField("naziv", "Novi");
    }
    partneri.setField("id2", c.id2);
    partneri.setField("identbroj", c.identbroj);
    // "dup" is expanded to the full message, including baza.name(); any other text is expected
    // verbatim.
    const std::string poruka =
        std::string(c.poruka) == "dup" ? duplikat + baza.name() + ".partner" : c.poruka;
    // Success, an empty prompt and a return to Browse all go together; a refusal leaves the row in
    // entry with one message.
    EXPECT_EQ(prozor.potvrdi(), poruka.empty());
    EXPECT_EQ(prompt.messages,
              poruka.empty() ? std::vector<std::string>{} : std::vector<std::string>{poruka});
    EXPECT_EQ(partneri.state() == db::DataSetState::Browse, poruka.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PotvrdaPartnera,
    ::testing::Values(SlucajPotvrde{"NewUniqueCode", false, "N9", "", false, ""},
                      SlucajPotvrde{"NewDuplicateCode", false, "A2", "", false, "dup"},
                      SlucajPotvrde{"CorrectionKeepsItsOwnCode", false, "V1", "", true, ""},
                      SlucajPotvrde{"CorrectionTakesAnothersCode", false, "Z3", "", true, "dup"},
                      SlucajPotvrde{"CodeWithAQuote", false, "A'2", "", false, ""},
                      SlucajPotvrde{"IdNumberMissing", true, "N9", "", false,
                                    "Ažuriranje nemoguće:\n\rNiste unijeli identifikacioni broj partnera!"},
                      SlucajPotvrde{"IdNumberGiven", true, "N9", "4200000000001", false, ""},
                      SlucajPotvrde{"IdNumberOptional", false, "N9", "", false, ""}),
    [](const auto& info) { return std::string(info.param.ime); });

TEST_F(AzPartner, EntityAndSupplierClassAreChosenAndStoredByTheirCodes) {
    std::map<std::string, OpisPolja> opisi;
    for (OpisPolja& opis : prozor.opisiPolja())
        opisi[opis.kolona] = opis;
    EXPECT_EQ(opisi["id2"].natpis, "id2 (stara ili alternativna šifra)");
    EXPECT_EQ(opisi["dob_kuf"].natpis, "klasifikacija partnera kao dobavljača - bitno za KUF");
    using Izbori = std::vector<std::pair<std::string, std::string>>;
    // Each pair is the shown text and the stored value, so for example "Distrikt Brčko" is stored
    // as DB.
    EXPECT_EQ(opisi["oblast"].izbori,
              (Izbori{{"FBiH", "FBiH"}, {"RS", "RS"}, {"Distrikt Brčko", "DB"}, {"nebitno", "nebitno"}}));
    EXPECT_EQ(opisi["dob_kuf"].izbori, (Izbori{{"u PDV", "u PDV"},
                                               {"van PDV ili oslobođen", "van PDV"},
                                               {"poljoprivreda", "poljoprivreda"}}));
    // Every stored value is one the column's enumeration accepts.
    prozor.FormShow();
    for (const char* kolona : {"oblast", "dob_kuf"}) {
        for (const auto& [prikaz, vrijednost] : opisi[kolona].izbori) {
            // Partner 2 is located again on every pass, because potvrdi may move the cursor.
            ASSERT_TRUE(partneri.locate("id", db::Value("2")));
            prozor.ispravi();
            partneri.setField(kolona, vrijednost);
            ASSERT_TRUE(prozor.potvrdi());
            // Each stored code is read back from the table to prove the column accepted it.
            EXPECT_EQ(conn->query(std::string("select ") + kolona + " v from partner where id=2")
                          .at(0, "v")
                          .asString(),
                      vrijednost);
        }
    }
}

struct SlucajSifre {
    const char* ime = nullptr;
    // Emptying the fixture's own codes lets the case's codes decide the proposal alone.
    bool bezPostojecih;             // V1, A2, Z3 emptied first
    std::vector<std::string> sifre; // id2 codes added
    const char* otkucano = nullptr; // what the field holds when "@" is typed
    const char* predlog = nullptr;
};

class PredlogId2 : public AzPartner, public ::testing::WithParamInterface<SlucajSifre> {};

TEST_P(PredlogId2, AtProposesTheNextCodeAfterTheTypedPrefix) {
    const auto& c = GetParam();
    if (c.bezPostojecih) conn->execute("update partner set id2=null");
    // Added partners take ids from 10 up, one per code.
    int id = 10;
    for (const std::string& sifra : c.sifre)
        conn->execute("insert into partner(id,naziv,id2) values(" + std::to_string(id++) + ",'P'," +
                      conn->quote(sifra) + ")");
    prozor.FormShow();
    prozor.dodaj();
    EXPECT_EQ(prozor.znakUPolju("id2", c.otkucano, '@'), std::optional<std::string>(c.predlog));
}

INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PredlogId2,
    ::testing::Values(SlucajSifre{"EmptyPrefixKeepsLeadingZeros", true, {"000123", "000045"}, "", "000124"},
                      SlucajSifre{"EmptyPrefixWithoutCodesGivesOne", true, {}, "", "1"},
                      SlucajSifre{"EmptyPrefixFromTheLargestByText", false, {}, "", "04"},
                      SlucajSifre{"LargestIsByTextOrder", false, {"A9", "A10"}, "A", "A10"},
                      SlucajSifre{"PrefixWithoutMatchGivesOne", false, {}, "X", "1"},
                      SlucajSifre{"PercentIsLiteral", false, {"%7"}, "%", "%8"},
                      SlucajSifre{"UnderscoreIsLiteral", false, {"_5", "B_9"}, "_", "_6"},
                      SlucajSifre{"QuoteInThePrefix", false, {"O'1"}, "O'", "O'2"}),
    [](const auto& info) { return std::string(info.param.ime); });

TEST_F(AzPartner, OnlyAnAtInTheAlternativeCodeIsAnswered) {
    prozor.FormShow();
    prozor.dodaj();
    // Any other field or character gives no proposal.
    EXPECT_FALSE(prozor.znakUPolju("naziv", "A", '@'));
    EXPECT_FALSE(prozor.znakUPolju("id2", "A", '#'));
}

TEST_F(AzPartner, ReturningSortsByNameAndTheCallerStillReadsTheNewPartner) {
    prozor.postaviIzbor(true);
    prozor.FormShow();
    // The fields are typed right after FormShow and confirmed, which stores a new partner.
    partneri.setField("naziv", "Bosnaplast");
    partneri.setField("id2", "B1");
    ASSERT_TRUE(prozor.potvrdi());
    prozor.sortiraj("mjesto", false);
    const std::string novi = conn->query("select id from partner where id2='B1'").at(0, "id").asString();
    ASSERT_TRUE(partneri.locate("id", db::Value(novi)));
    EXPECT_EQ(prozor.vratiSe(), novi);
    // Returning replaces the mjesto sort with a sort by name, yet the new partner stays current,
    // even after zatvori.
    EXPECT_EQ(partneri.order(), "`naziv`");
    EXPECT_EQ(partneri.field("id").asString(), novi);
    prozor.zatvori();
    EXPECT_EQ(partneri.field("id").asString(), novi);
}

} // namespace
