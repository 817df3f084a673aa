// The excise-stamp register and the invoice-number range of "Stanje akciznih markica".

#include "books/az_akcizne_markice.h"
#include "books/stanje_akciznih_markica.h"
#include "core/db/data_set.h"
#include "core/paths.h"
#include "documents/az_tip_ak_mar.h"
#include "documents/katalozi.h"
#include "documents/tests/modul_firme.h"
#include "reports/my_rep.h"
#include "reports/tests/demo_firma.h"
#include "reports/tests/pdf_text.h"

namespace velmora::books {
namespace {

using testing::RecordingPrompt;

// Each case gives the two boxes and the expected ends and description; a case with empty ends is
// one expected to be refused.
TEST(StanjeAkciznihMarkica, RangeOfInvoiceNumbers) {
    struct Slucaj {
        const char *od, *dO, *krajevi, *opis; // krajevi: the two ends as "od-do"
    };
    // " 7 " is trimmed and "  " leaves the end open; "007" against "0" is refused because 7 > 0;
    // "0015" loses its leading zeros.
    const Slucaj slucajevi[] = {
        {"15", "40", "15-40", "od broja 15 do 40"},
        {"15", "", "15-999999", "svi počevši od broja 15"},
        {"", "40", "0-40", "svi do broja 40"},
        {"", "", "0-999999", "svi"},
        {" 7 ", "  ", "7-999999", "svi počevši od broja 7"},
        {"007", "0", "", ""}, // a start above the end
        {"0", "0", "0-0", "od broja 0 do 0"},
        {"0015", "999999", "15-999999", "od broja 15 do 999999"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.od) + " - " + s.dO);
        RecordingPrompt prompt;
        const auto uslov = uslovStanjaMarkica(s.od, s.dO, prompt);
        // A refused range must give exactly one message, the one for a start above the end.
        if (*s.krajevi == '\0') {
            EXPECT_FALSE(uslov);
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0], "Početni broj računa je veći od krajnjeg!");
            continue;
        }
        ASSERT_TRUE(uslov);
        EXPECT_EQ(uslov->od + "-" + uslov->doBroja, s.krajevi);
        EXPECT_EQ(uslov->opis, s.opis);
        // An accepted range says nothing through the prompt.
        EXPECT_TRUE(prompt.messages.empty());
    }
}

// Each text is tried first as the end after a start of "1", then as the start with an open end.
// "-5" and "1.5" fail the digit check, and "1000000" has seven digits.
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
        // As the start the message names the start box, so only the count is checked here.
        EXPECT_FALSE(uslovStanjaMarkica(tekst, "", prompt));
        EXPECT_EQ(prompt.messages.size(), 1u);
    }
}

class AkcizneMarkice : public testing::ModulFirme {};

// A new row in an empty register leaves the order date and number empty and focuses the date; once
// rows exist, it takes both from the latest row by date.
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
    // The row inserted behind the window has the earlier date, so the latest row by date,
    // "2026-02-10", is not the one inserted last.
    dm1.konekcija().execute(
        "insert into akmar(datnar,brojnar,tipakmarid,narkol) values('2026-01-05','N-1',1,100)");
    prozor.podaci().refresh();
    // Moving to the first row checks that the copied values do not come from the current row.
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
    // The stamp-type column offers the tipakmar rows as pairs of description and id.
    for (const catalogue::OpisPolja& opis : prozor.opisiPolja())
        if (opis.kolona == "tipakmarid") {
            nadjen = true;
            EXPECT_EQ(opis.izbori, (std::vector<std::pair<std::string, std::string>>{{"Cigarete", "1"},
                                                                                     {"Žestoka pića", "2"}}));
        }
    EXPECT_TRUE(nadjen);
}

// The catalogue is reached through its administration button; a type stored there must be offered
// by a register window opened afterwards.
TEST_F(AkcizneMarkice, StampTypesFromTheAdministrationButton) {
    const documents::OpisKataloga* opis = documents::katalogZaDugme("Tipovi akciznih markica");
    ASSERT_NE(opis, nullptr);
    auto prozor = documents::napraviKatalog(*opis, dm1, prompt);
    ASSERT_NE(dynamic_cast<documents::TFormAzTipAkMar*>(prozor.get()), nullptr);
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
    for (const catalogue::OpisPolja& o : markice.opisiPolja())
        for (const auto& [naziv, id] : o.izbori)
            ponudjen = ponudjen || naziv == "Kafa";
    EXPECT_TRUE(ponudjen);
}

// The shipped layout on a company with stamp orders and invoices of stamped articles.
TEST(StanjeAkciznihMarkica, PrintCountsTheInvoicesOfTheRange) {
    constexpr int firmaId = 927; // its own: the KIF tests run beside it on 946
    auto p = testing::registrujDemoFirmu(firmaId, "Markice d.o.o.");
    p->execute("insert into tipakmar(id,opis) values(2,'Cigarete'),(3,'Žestoka pića')");
    // Article 903 has stamp type 1, and no tipakmar row with that id is inserted here; the print
    // is expected to leave such articles out.
    p->execute("insert into artikal(id,naziv,mjera,tipakmarid) values(901,'Cigarete A','kom',2),"
               "(902,'Rakija','l',3),(903,'Hljeb','kom',1)");
    // For cigarettes the orders add up to 1500 ordered, 1400 in and 10 out; for spirits they add
    // up to 200 ordered and 200 in.
    p->execute("insert into akmar(datnar,brojnar,tipakmarid,narkol,ulaz,izlaz) values"
               "('2026-01-05','N-1',2,1000,1000,0),('2026-02-05','N-2',2,500,400,10),"
               "('2026-01-07','N-3',3,200,200,0)");
    // Invoices 9, 10 and 120 of kind 1; a pro-forma invoice 10 of kind 2 does not count.
    p->execute("insert into dokument(id,vdokid,extbrojdok,partnerid,datum) values"
               "(1,1,'9/26',1,'2026-03-02'),(2,1,'10/26',1,'2026-03-03'),(3,1,'120/26',1,'2026-03-04'),"
               "(4,2,'10/26',1,'2026-03-04')");
    // On kind-1 invoices cigarettes appear as 20 on invoice 9, 30 on 10 and 100 on 120, so 1400 -
    // 10 - 150 = 1240 for all of them; spirits lose 5 on invoice 10, so 195 are left. The 7 on the
    // pro-forma invoice is not counted.
    p->execute("insert into artdok(dokumentid,artikalid,kolicina) values(1,901,20),(2,901,30),(2,902,5),"
               "(3,901,100),(4,901,7),(1,903,50)");
    reports::BazeIzvjestaja baze;
    baze.dbPr = testing::prodajaDemoFirme(firmaId);
    struct Slucaj {
        const char *od, *dO, *ime;
        std::vector<std::string> ima;
    } slucajevi[] = {
        {"", "", "svi", {" svi\n", "Cigarete", "1500", "1400", "10", "150", "1240", "Žestoka pića", "195"}},
        {"10", "100", "od_10_do_100", {"od broja 10 do 100", "30", "1360", "195"}},
        {"100", "", "od_100", {"svi počevši od broja 100", "1290", "200"}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        RecordingPrompt prompt;
        const auto uslov = uslovStanjaMarkica(s.od, s.dO, prompt);
        ASSERT_TRUE(uslov);
        reports::TMyRep rep(*p, baze, prompt);
        pripremiStanjeAkciznihMarkica(rep, "Markice d.o.o.", *uslov, 1);
        EXPECT_EQ(rep.definicija().naziv, "Stanje akciznih markica");
        const auto folder = dataFolder() / "akcizne_markice_test";
        std::filesystem::create_directories(folder);
        const auto pdf = folder / (std::string(s.ime) + ".pdf");
        // On failure the messages the report gave are printed with it.
        ASSERT_TRUE(rep.napraviPdf(pdf)) << ::testing::PrintToString(prompt.messages);
        const std::string tekst = testing::tekstPdfa(pdf);
        EXPECT_NE(tekst.find("STANJE AKCIZNIH MARKICA"), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("Markice d.o.o."), std::string::npos) << tekst;
        EXPECT_EQ(tekst.find("Bez akcizne markice"), std::string::npos)
            << "articles without stamps are left out";
        for (const std::string& dio : s.ima)
            EXPECT_NE(tekst.find(dio), std::string::npos) << dio << "\n" << tekst;
    }
    // The demo company is removed after the cases, so the next run starts from its own inserts.
    testing::ukloniDemoFirmu(*testing::connectToTestServer(), firmaId);
}

} // namespace
} // namespace velmora::books
