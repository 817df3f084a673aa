/*
 * Checks izvoriTabela for company 5 of 2026. A field naming another company's number gives that
 * company's table of the same year: prodaja for artikal and partner, finansije for konto. An empty
 * source means the own table is read.
 */
#include "core/izvori_tabela.h"

#include "core/firma.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;

struct Slucaj {
    const char* ime = nullptr;
    const char* artikli = nullptr; // zajednickaTabelaArtikala_fid
    const char* partneri = nullptr; // partneriFirmaBr
    const char* konta = nullptr;   // kontaFirmaBr
    bool arhivski;
    IzvoriTabela izvori;
};

class IzvoriTabelaTest : public ::testing::TestWithParam<Slucaj> {};

TEST_P(IzvoriTabelaTest, OtherCompaniesTablesByTheirNumber) {
    const Slucaj& c = GetParam();
    TFirma firma(5, 2026, "Vlastita");
    firma.dbPr = "prodaja_5_2026";
    firma.dbFin = "finansije_5_2026";
    firma.arhivski = c.arhivski;
    const IzvoriTabela izvori = izvoriTabela(firma, c.artikli, c.partneri, c.konta);
    EXPECT_EQ(izvori.artikal, c.izvori.artikal);
    EXPECT_EQ(izvori.partner, c.izvori.partner);
    EXPECT_EQ(izvori.konto, c.izvori.konto);
}

// Zero, the own number 5, text that is not a plain number (even one with a leading blank) and any
// archived company all give empty sources.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, IzvoriTabelaTest,
    ::testing::Values(
        Slucaj{"NothingSetReadsTheOwnTables", "0", "", "", false, {}},
        Slucaj{"SharedArticles", "7", "", "", false, {"prodaja_7_2026.artikal", "", ""}},
        Slucaj{"PartnersAndAccountsOfAnotherCompany", "0", "12", "12", false,
               {"", "prodaja_12_2026.partner", "finansije_12_2026.konto"}},
        Slucaj{"TheOwnNumberIsTheOwnTable", "5", "5", "5", false, {}},
        Slucaj{"NotANumberIsIgnored", "x", "7; drop table partner", " 7", false, {}},
        Slucaj{"AnArchiveReadsItsOwnTables", "7", "7", "7", true, {}}),
    [](const auto& info) { return std::string(info.param.ime); });

} // namespace
