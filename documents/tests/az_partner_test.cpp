#include "documents/az_partner.h"
#include "documents/tests/katalog_partnera.h"

namespace {

using namespace velmora;

class AzPartner : public velmora::testing::KatalogPartnera {
  protected:
    TFormAzPartner prozor{partneri, *conn, prompt};
};

TEST_F(AzPartner, NewPartnerGetsItsDefaults) {
    prozor.FormShow();
    prozor.dodaj();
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

struct SlucajPotvrde {
    const char* ime;
    bool obavezan; // the identification number is required
    const char* id2;
    const char* identbroj;
    bool ispravka;      // correcting partner 1 instead of adding
    const char* poruka; // "" when the row is posted; "dup" the duplicate code message
};

const std::string duplikat = "Ažuriranje nemoguće:\n\rVeć postoji partner sa istom ID2 šifrom!\n\rTabela:";

class PotvrdaPartnera : public AzPartner, public ::testing::WithParamInterface<SlucajPotvrde> {};

TEST_P(PotvrdaPartnera, RefusesADuplicateCodeAndAMissingIdNumber) {
    const auto& c = GetParam();
    prozor.postaviIdentBrojObavezan(c.obavezan);
    prozor.FormShow();
    if (c.ispravka) {
        ASSERT_TRUE(partneri.locate("id", db::Value::of(std::int64_t{1})));
        prozor.ispravi();
    } else {
        prozor.dodaj();
        partneri.setField("naziv", "Novi");
    }
    partneri.setField("id2", c.id2);
    partneri.setField("identbroj", c.identbroj);
    const std::string poruka =
        std::string(c.poruka) == "dup" ? duplikat + baza.name() + ".partner" : c.poruka;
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

} // namespace
