#include "reports/tests/pdf_readers.h"
#include "reports/tests/pdf_text.h"
#include "documents/az_tab.h"
#include "documents/tests/katalog_partnera.h"
#include "reports/stampa_liste.h"

#include <cstdio>
#include <unistd.h>

namespace {

using velmora::testing::tekstPdfa;

using namespace velmora;

class StampaListe : public velmora::testing::KatalogPartnera {
  protected:
    std::filesystem::path fajl =
        std::filesystem::temp_directory_path() / ("velmora-lista-" + std::to_string(::getpid()) + ".pdf");
    void TearDown() override { std::filesystem::remove(fajl); }
};

TEST_F(StampaListe, PartnerListExtractsBackWithItsTitleAndRows) {
    TFormAzTab prozor(partneri, *conn, prompt, "AŽURIRANJE PARTNERA");
    prozor.FormShow();
    prozor.sortiraj("naziv", false);
    EXPECT_EQ(reports::stampajListu(partneri, {"id", "naziv", "mjesto"}, prozor.naslovStampe(), fajl), 1);
    EXPECT_TRUE(velmora::testing::ReadersAccept(fajl));
    EXPECT_TRUE(velmora::testing::PdfInfoField(fajl, "Page size").starts_with("612 x 792"));
    const std::string tekst = tekstPdfa(fajl);
    EXPECT_NE(tekst.find("PREGLED PARTNERA"), std::string::npos) << tekst;
    const auto agro = tekst.find("Agrokomerc"), vranica = tekst.find("Vranica d.d."),
               zica = tekst.find("Žica d.o.o.");
    ASSERT_NE(zica, std::string::npos) << tekst;
    EXPECT_LT(agro, vranica);
    EXPECT_LT(vranica, zica);
    EXPECT_NE(tekst.find("Velika Kladuša"), std::string::npos);
}

TEST_F(StampaListe, LongListGoesOnToMorePages) {
    std::string sql = "insert into partner(naziv,mjesto) values";
    for (int i = 0; i < 90; ++i)
        sql += std::string(i ? "," : "") + "('Partner " + std::to_string(i) + "','Mostar')";
    conn->execute(sql);
    partneri.open();
    // 93 rows: the first page ends with the row at 9.55 (41 rows), a further page holds 46.
    EXPECT_EQ(reports::stampajListu(partneri, {"id", "naziv"}, "PREGLED PARTNERA", fajl), 3);
    EXPECT_TRUE(velmora::testing::ReadersAccept(fajl));
    EXPECT_TRUE(velmora::testing::PdfInfoField(fajl, "Page    3 size", 3).starts_with("612 x 792"));
    EXPECT_NE(tekstPdfa(fajl).find("Partner 89"), std::string::npos);
}

} // namespace
