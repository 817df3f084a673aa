// The excise-stamp register and the invoice-number range of "Stanje akciznih markica".

#include "books/az_akcizne_markice.h"
#include "books/stanje_akciznih_markica.h"
#include "core/db/data_set.h"
#include "documents/az_tip_ak_mar.h"
#include "documents/katalozi.h"
#include "documents/tests/modul_firme.h"

namespace velmora {
namespace {

using testing::RecordingPrompt;

TEST(StanjeAkciznihMarkica, RangeOfInvoiceNumbers) {
    struct Slucaj {
        const char *od, *dO, *p2, *p3;
    };
    const Slucaj slucajevi[] = {
        {"15", "40", "and d.extbrojdok+0 between 15 and 40", "od broja 15 do 40"},
        {"15", "", "and d.extbrojdok+0 between 15 and 999999", "svi počevši od broja 15"},
        {"", "40", "and d.extbrojdok+0 between 0 and 40", "svi do broja 40"},
        {"", "", "and d.extbrojdok+0 between 0 and 999999", "svi"},
        {" 7 ", "  ", "and d.extbrojdok+0 between 7 and 999999", "svi počevši od broja 7"},
        {"007", "0", "", ""}, // a start above the end
        {"0", "0", "and d.extbrojdok+0 between 0 and 0", "od broja 0 do 0"},
        {"0015", "999999", "and d.extbrojdok+0 between 15 and 999999", "od broja 15 do 999999"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.od) + " - " + s.dO);
        RecordingPrompt prompt;
        const auto uslov = uslovStanjaMarkica(s.od, s.dO, prompt);
        if (*s.p2 == '\0') {
            EXPECT_FALSE(uslov);
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0], "Početni broj računa je veći od krajnjeg!");
            continue;
        }
        ASSERT_TRUE(uslov);
        EXPECT_EQ(uslov->p2, s.p2);
        EXPECT_EQ(uslov->p3, s.p3);
        EXPECT_TRUE(prompt.messages.empty());
    }
}

TEST(StanjeAkciznihMarkica, AnythingButANumberIsRefused) {
    // Each would reach the report's condition as text if it were let through.
    for (const char* tekst : {"abc", "12a", "-5", "1.5", "1,5", "1 2", "1000000", "0x10", "1) or (1=1"}) {
        SCOPED_TRACE(tekst);
        RecordingPrompt prompt;
        EXPECT_FALSE(uslovStanjaMarkica("1", tekst, prompt));
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0],
                  std::string("Broj računa \"") + tekst + "\" nije cijeli broj od 0 do 999999!");
        prompt.messages.clear();
        EXPECT_FALSE(uslovStanjaMarkica(tekst, "", prompt));
        EXPECT_EQ(prompt.messages.size(), 1u);
    }
}

class AkcizneMarkice : public testing::ModulFirme {};

TEST_F(AkcizneMarkice, NewRowTakesTheLastOrdersDateAndNumber) {
    dm1.konekcija().execute("insert into tipakmar(id,opis) values(1,'Cigarete'),(2,'Žestoka pića')");
    TFormAzAkMar prozor(dm1.tabela("akmar"), dm1.konekcija(), prompt);
    prozor.FormShow();
    {
        SCOPED_TRACE("an empty register");
        prozor.dodaj();
        EXPECT_TRUE(prozor.podaci().field("datnar").isNull());
        EXPECT_TRUE(prozor.podaci().field("brojnar").isNull());
        EXPECT_EQ(prozor.poljeZaFokus(), "datnar");
        prozor.podaci().setField("datnar", "2026-02-10");
        prozor.podaci().setField("brojnar", "N-2");
        prozor.podaci().setField("tipakmarid", "2");
        prozor.podaci().setField("narkol", "500");
        ASSERT_TRUE(prozor.potvrdi());
    }
    dm1.konekcija().execute(
        "insert into akmar(datnar,brojnar,tipakmarid,narkol) values('2026-01-05','N-1',1,100)");
    prozor.podaci().refresh();
    prozor.podaci().first();
    {
        SCOPED_TRACE("the last row by date, wherever the current row is");
        prozor.dodaj();
        EXPECT_EQ(prozor.podaci().field("datnar").asString(), "2026-02-10");
        EXPECT_EQ(prozor.podaci().field("brojnar").asString(), "N-2");
        prozor.otkazi();
    }
    // The stamp type is chosen by its description.
    bool nadjen = false;
    for (const OpisPolja& opis : prozor.opisiPolja())
        if (opis.kolona == "tipakmarid") {
            nadjen = true;
            EXPECT_EQ(opis.izbori, (std::vector<std::pair<std::string, std::string>>{{"Cigarete", "1"},
                                                                                     {"Žestoka pića", "2"}}));
        }
    EXPECT_TRUE(nadjen);
}

TEST_F(AkcizneMarkice, StampTypesFromTheAdministrationButton) {
    const OpisKataloga* opis = katalogZaDugme("Tipovi akciznih markica");
    ASSERT_NE(opis, nullptr);
    auto prozor = napraviKatalog(*opis, dm1, prompt);
    ASSERT_NE(dynamic_cast<TFormAzTipAkMar*>(prozor.get()), nullptr);
    EXPECT_EQ(prozor->naslov(), "Ažuriranje tipova akciznih markica");
    prozor->FormShow();
    prozor->dodaj();
    EXPECT_EQ(prozor->poljeZaFokus(), "opis");
    prozor->podaci().setField("opis", "Kafa");
    ASSERT_TRUE(prozor->potvrdi());
    // The register offers the new type at once.
    TFormAzAkMar markice(dm1.tabela("akmar"), dm1.konekcija(), prompt);
    markice.FormShow();
    bool ponudjen = false;
    for (const OpisPolja& o : markice.opisiPolja())
        for (const auto& [naziv, id] : o.izbori)
            ponudjen = ponudjen || naziv == "Kafa";
    EXPECT_TRUE(ponudjen);
}

} // namespace
} // namespace velmora
