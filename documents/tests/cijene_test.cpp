/*
 * Tests the pure pricing functions on plain numbers. Covered are the price taken from the
 * catalogue, a partner's special price, which discount applies, line amounts, the margin text, and
 * the backward split of a charged amount into price, discount and VAT. Each rule is a
 * parameterised suite, so adding a case means adding a row.
 */
#include "documents/cijene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::documents;

struct KatalogCase {
    const char* name = nullptr;
    double cijenaBP, cijenaSaPDV, stopa;
    int decimale;
    double cijena;
    const char* poruka = nullptr;
};

class CatalogueRule : public ::testing::TestWithParam<KatalogCase> {};

TEST_P(CatalogueRule, WholesaleElseRetailLessVatRounded) {
    const KatalogCase& c = GetParam();
    PreuzetaCijena p = cijenaIzKataloga(c.cijenaBP, c.cijenaSaPDV, c.stopa, c.decimale);
    EXPECT_EQ(p.cijena, c.cijena);
    // The message says which source the price came from.
    EXPECT_EQ(p.poruka, c.poruka);
}

const char* vp = "Preuzeo tekuću VP cijenu";
const char* mp = "Preuzeo tekuću MP cijenu umanjenu za PDV";

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueRule,
    ::testing::Values(KatalogCase{"retail_11_70_gives_10", 0, 11.70, 17, 2, 10.00, mp},
                      KatalogCase{"retail_with_four_decimals", 0, 10.00, 17, 4, 8.547, mp},
                      KatalogCase{"retail_half_to_even", 0, 0.14625, 17, 2, 0.12, mp},
                      KatalogCase{"wholesale_wins", 8.5, 11.70, 17, 2, 8.5, vp},
                      KatalogCase{"wholesale_rounded_to_setting", 8.456, 0, 17, 2, 8.46, vp},
                      KatalogCase{"wholesale_half_to_even", 8.125, 0, 17, 2, 8.12, vp},
                      KatalogCase{"nothing_in_catalogue", 0, 0, 17, 2, 0, mp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialRule, PartnerWholesalePriceRounded) {
    PreuzetaCijena p = specijalnaCijena(12.345, 2);
    // 12.345 at 2 decimals gives 12.34.
    EXPECT_EQ(p.cijena, 12.34);
    EXPECT_EQ(p.poruka, "Preuzeo specijalnu VP cijenu za odabranog kupca");
    EXPECT_EQ(specijalnaCijena(0, 2).cijena, 0);
}

struct PopustCase {
    const char* name = nullptr;
    double asortiman;
    const char* mozePopPar = nullptr;
    double partner;
    std::optional<double> popproc;
};

class DiscountRule : public ::testing::TestWithParam<PopustCase> {};

TEST_P(DiscountRule, AssortmentThenPartnerElseUnchanged) {
    const PopustCase& c = GetParam();
    // nullopt means the line's discount stays as it was.
    EXPECT_EQ(popustPoPravilu(c.asortiman, c.mozePopPar, c.partner), c.popproc);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscountRule,
    ::testing::Values(PopustCase{"assortment_5_beats_partner_10", 5, "da", 10, 5.0},
                      PopustCase{"assortment_5_without_partner_allowed", 5, "ne", 10, 5.0},
                      PopustCase{"partner_10_when_allowed", 0, "da", 10, 10.0},
                      PopustCase{"partner_0_when_allowed", 0, "da", 0, 0.0},
                      PopustCase{"not_allowed_stays_unchanged", 0, "ne", 10, std::nullopt},
                      PopustCase{"allowed_only_as_da", 0, "DA", 10, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct StavkaCase {
    const char* name = nullptr;
    double kolicina, cijena, popproc, stopa;
    double popust, porez, iznos;
};

class LineComputation : public ::testing::TestWithParam<StavkaCase> {};

TEST_P(LineComputation, DiscountVatAndAmountUnrounded) {
    const StavkaCase& c = GetParam();
    IznosiStavke s = izracunajStavku(c.kolicina, c.cijena, c.popproc, c.stopa);
    EXPECT_NEAR(static_cast<double>(s.popust), c.popust, 1e-12);
    EXPECT_NEAR(static_cast<double>(s.porez), c.porez, 1e-12);
    EXPECT_NEAR(static_cast<double>(s.iznos), c.iznos, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineComputation,
                         ::testing::Values(StavkaCase{"three_at_ten", 3, 10, 0, 17, 0, 5.1, 35.1},
                                           StavkaCase{"reversed_three_at_ten", -3, 10, 0, 17, 0, -5.1, -35.1},
                                           StavkaCase{"ten_percent_off", 2, 10, 10, 17, 2, 3.06, 21.06},
                                           StavkaCase{"vat_keeps_third_decimal", 1, 2.5, 0, 17, 0, 0.425,
                                                      2.925},
                                           StavkaCase{"no_vat", 4, 1.25, 0, 0, 0, 0, 5},
                                           StavkaCase{"no_quantity", 0, 10, 5, 17, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarzaCase {
    const char* name = nullptr;
    double ncijena, cijena, popproc;
    const char* tekst = nullptr;
};

class Margin : public ::testing::TestWithParam<MarzaCase> {};

TEST_P(Margin, AgainstThePurchasePrice) {
    const MarzaCase& c = GetParam();
    EXPECT_EQ(tekstMarze(c.ncijena, c.cijena, c.popproc), c.tekst);
}

INSTANTIATE_TEST_SUITE_P(Cases, Margin,
                         ::testing::Values(MarzaCase{"no_purchase_price", 0, 10, 0, "beskonačno"},
                                           MarzaCase{"quarter_up", 8, 10, 0, "25,00"},
                                           MarzaCase{"after_discount", 8, 10, 10, "12,50"},
                                           MarzaCase{"below_purchase", 12, 10, 0, "-16,67"},
                                           MarzaCase{"thirds", 3, 4, 0, "33,33"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnazadCase {
    const char* name = nullptr;
    double izvedeno, naplaceno, stopa, popproc, kolicina;
    double iznos, porez, popust, cijena;
};

class BackwardFromAmount : public ::testing::TestWithParam<UnazadCase> {};

TEST_P(BackwardFromAmount, AmountVatDiscountAndPrice) {
    const UnazadCase& c = GetParam();
    StavkaIzIznosa s = izracunajIzIznosa(c.izvedeno, c.naplaceno, c.stopa, c.popproc, c.kolicina);
    EXPECT_NEAR(static_cast<double>(s.iznos), c.iznos, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.porez), c.porez, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.popust), c.popust, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.cijena), c.cijena, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackwardFromAmount,
    ::testing::Values(UnazadCase{"first_billing", 1170, 0, 17, 0, 1, 1170, 170, 0, 1000},
                      UnazadCase{"part_already_charged", 2340, 1170, 17, 0, 2, 1170, 170, 0, 500},
                      UnazadCase{"with_discount", 1170, 0, 17, 10, 2, 1170, 170, 1000.0 / 9, 5000.0 / 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackwardFromAmountEdge, NoQuantityGivesNoPrice) {
    // A quantity of 0 gives a price that is not finite, since the net amount is divided by it.
    EXPECT_FALSE(std::isfinite(static_cast<double>(izracunajIzIznosa(1170, 0, 17, 0, 0).cijena)));
}

} // namespace
