#include "reports/tests/demo_firma.h"
#include "reports/tests/pdf_readers.h"
#include "reports/tests/pdf_text.h"
#include "reports/stampa_dokumenta.h"
#include "reports/stampa_firme.h"

#include "admin/company_registration.h"
#include "core/db/connection.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/shipped_data.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "reports/iznos_slovima.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using velmora::testing::tekstPdfa;

using namespace velmora;
using namespace velmora::reports;
using velmora::testing::RecordingPrompt;

constexpr int firmaId = 957;
const char* const prodajaBaza = "prodaja_957_2026";

std::filesystem::path izlaz(const std::string& ime) {
    const auto folder = dataFolder() / "stampa_dokumenta_test";
    std::filesystem::create_directories(folder);
    return folder / ime;
}

// qpdf, Ghostscript and poppler read the file without a complaint, and every page is the
// Letter page the layouts are drawn for.
::testing::AssertionResult citljivLetter(const std::filesystem::path& pdf, int strana) {
    const auto citaci = velmora::testing::ReadersAccept(pdf);
    if (!citaci) return citaci;
    for (int s = 1; s <= strana; ++s) {
        const std::string broj = std::to_string(s);
        const std::string velicina =
            velmora::testing::PdfInfoField(pdf, "Page" + std::string(5 - broj.size(), ' ') + broj + " size", strana);
        if (!velicina.starts_with("612 x 792"))
            return ::testing::AssertionFailure() << pdf << " strana " << s << ": \"" << velicina << "\"";
    }
    return ::testing::AssertionSuccess();
}

int brojStranaPdfa(const std::string& tekst) {
    return static_cast<int>(std::count(tekst.begin(), tekst.end(), '\f'));
}

// A registered company with the shipped layouts and demo catalogue, and two invoices: one of
// three items (two articles, one service) and one of sixty.
class StampaDokumenta : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Štampa d.o.o.");
        p->execute("replace into parametar(id,value) values('imeFirme','Štampa d.o.o.'),('ulica','Titova 7'),"
                   "('ostatakAdrese','71000 Sarajevo, Centar'),('JIB_JMB','4200000000001')");
        p->execute("insert into partner(id,naziv,drzava) values(90,'O''Hara \"Trade\" \\\\ d.o.o.','Hrvatska')");
        dokument(*p, 1, 1, 3);
        dokument(*p, 2, 90, 60);
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    // Every item 2 x 10.00 less 0 %, VAT 3.40, 23.40 with VAT; every third one a service.
    static void dokument(db::Connection& p, int id, int partner, int stavki) {
        const double ukupno = 23.40 * stavki;
        p.execute("insert into dokument(id,vdokid,extbrojdok,opis,partnerid,datum,rok,placanjeid,uporez,uiznos) values(" +
                  std::to_string(id) + ",1,'" + std::to_string(id) + "/26','Napomena " + std::to_string(id) + "'," +
                  std::to_string(partner) + ",'2026-03-20','2026-04-04',2," + std::to_string(3.40 * stavki) + "," +
                  std::to_string(ukupno) + ")");
        for (int i = 1; i <= stavki; ++i) {
            if (i % 3 == 0)
                p.execute("insert into usldok(dokumentid,uslugaid,kolicina,cijena,porez,iznos) values(" +
                          std::to_string(id) + ",1,2,10,3.40,23.40)");
            else
                p.execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(" +
                          std::to_string(id) + "," + std::to_string(1 + i % 5) + ",2,10,3.40,23.40)");
        }
    }
    bool stampaj(ZahtjevStampe z) {
        auto global = velmora::testing::connectToTestServer();
        return stampajZaFirmu(*global, z, prompt);
    }
    RecordingPrompt prompt;
};

TEST_F(StampaDokumenta, FakturaOdTriStavke) {
    const auto pdf = izlaz("faktura3.pdf");
    ASSERT_TRUE(stampaj({firmaId, 2026, std::nullopt, 1, {}, pdf})) << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(citljivLetter(pdf, 1));
    const std::string t = tekstPdfa(pdf);
    EXPECT_EQ(brojStranaPdfa(t), 1);
    for (const char* s : {"Faktura br. 1/26", "Štampa d.o.o.", "Titova 7", "4200000000001", "Trgovina Čaršija d.o.o.",
                          "1.", "2.", "3.", "Prevoz robe do kupca", "70.20", "UKUPNO ZA PLATITI:", "Napomena 1",
                          "Način plaćanja: Virman!", "Fakturisao"})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    EXPECT_NE(t.find("Slovima: " + iznosSlovima(70.20) + " KM"), std::string::npos);
    EXPECT_EQ(t.find("Prenos"), std::string::npos);
}

std::vector<std::string> straniceTeksta(const std::string& tekst) {
    std::vector<std::string> strane;
    std::istringstream ulaz(tekst);
    for (std::string strana; std::getline(ulaz, strana, '\f');) strane.push_back(strana);
    return strane;
}

TEST_F(StampaDokumenta, DugaFakturaPrenosiZbirove) {
    const auto pdf = izlaz("faktura60.pdf");
    ASSERT_TRUE(stampaj({firmaId, 2026, std::nullopt, 2, {}, pdf})) << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(citljivLetter(pdf, 3));
    const std::string t = tekstPdfa(pdf);
    // 37 rows, then 23, more than fit above the totals, which get a page of their own.
    const std::vector<std::string> strane = straniceTeksta(t);
    ASSERT_EQ(strane.size(), 3u);
    for (int i = 1; i <= 60; ++i) EXPECT_NE(t.find(" " + std::to_string(i) + ". "), std::string::npos) << i;
    // Every page followed by another carries the total so far; the totals page carries nothing.
    const std::pair<const char*, const char*> prenosi[] = {{"Prenos na sljedeću stranu:", "865.80"},
                                                           {"Prenos na sljedeću stranu:", "1404.00"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto prenos = strane[i].find(prenosi[i].first);
        ASSERT_NE(prenos, std::string::npos) << "strana " << i + 1;
        EXPECT_NE(strane[i].find(prenosi[i].second, prenos), std::string::npos) << "strana " << i + 1;
        EXPECT_EQ(strane[i].find("UKUPNO ZA PLATITI:"), std::string::npos) << "strana " << i + 1;
    }
    EXPECT_EQ(strane[2].find("Prenos"), std::string::npos);
    EXPECT_NE(strane[2].find("UKUPNO ZA PLATITI:"), std::string::npos);
    EXPECT_NE(strane[2].find("1404.00"), std::string::npos);
    EXPECT_NE(t.find("O'Hara \"Trade\" \\ d.o.o."), std::string::npos);
    EXPECT_NE(t.find("str.3/3"), std::string::npos);
}

// A last page with the totals under its rows carries nothing, however many pages came before.
TEST_F(StampaDokumenta, ZadnjaStranaSaZbirovimaNemaPrenosa) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    dokument(*p, 3, 1, 50); // 37 rows, then 13 with the totals under them
    const auto pdf = izlaz("faktura50.pdf");
    ASSERT_TRUE(stampaj({firmaId, 2026, std::nullopt, 3, {}, pdf})) << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(citljivLetter(pdf, 2));
    const std::vector<std::string> strane = straniceTeksta(tekstPdfa(pdf));
    ASSERT_EQ(strane.size(), 2u);
    EXPECT_NE(strane[0].find("Prenos na sljedeću stranu:"), std::string::npos);
    EXPECT_EQ(strane[1].find("Prenos"), std::string::npos);
    EXPECT_NE(strane[1].find("1170.00"), std::string::npos);
}

TEST_F(StampaDokumenta, NepostojeciDokumentFirmaIIzvjestaj) {
    struct Slucaj {
        ZahtjevStampe z;
        const char* poruka = nullptr;
    } slucajevi[] = {{{firmaId, 2026, std::nullopt, 777, {}, izlaz("nema.pdf")}, "Dokument 777 ne postoji!"},
                     {{954, 2026, 1, std::nullopt, {}, izlaz("nema.pdf")}, "Firma 954 za godinu 2026 ne postoji!"},
                     {{firmaId, 2026, 55, std::nullopt, {}, izlaz("nema.pdf")}, "Izvještaj 55 ne postoji!"}};
    for (const auto& s : slucajevi) {
        prompt.messages.clear();
        EXPECT_FALSE(stampaj(s.z));
        EXPECT_EQ(prompt.messages, std::vector<std::string>{s.poruka});
        EXPECT_FALSE(std::filesystem::exists(s.z.izlaz));
    }
}

TEST_F(StampaDokumenta, IzvjestajDobijaFirmuGodinuIKljuceve) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    p->execute(R"sql(insert into izvjestaj(id, upitd) values(50,
                     'select "#p1#" as firma, "#p2#" as godina, "#mjesec#" as mjesec'))sql");
    p->execute("insert into defiz(iid, atribut, xpos, ypos) values(50, 'firma', 1, 1), (50, 'godina', 3, 1), "
               "(50, 'mjesec', 4, 1)");
    const auto pdf = izlaz("izvjestaj50.pdf");
    ASSERT_TRUE(stampaj({firmaId, 2026, 50, std::nullopt, {{"mjesec", "mart"}}, pdf}))
        << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(citljivLetter(pdf, 1));
    const std::string t = tekstPdfa(pdf);
    for (const char* s : {"Štampa d.o.o.", "2026", "mart"}) EXPECT_NE(t.find(s), std::string::npos) << s;
}

TEST_F(StampaDokumenta, VrstaBezIzgledaTraziListuIzPostavki) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    p->execute("update vrstadok set izvjestajid=0 where id=1");
    TDistributerParametara parametri(nullptr, p.get());
    const Parametar parametar = [&](const std::string& id) { return parametri.getParam(id); };
    EXPECT_FALSE(izvjestajDokumenta(*p, parametar, 1, prompt));
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Ne postoji definisan izgled ove vrste dokumenta!"});
    parametri.setParam("vrstaFakt1_izvjestaji", "(77,2,3)");
    EXPECT_EQ(izvjestajDokumenta(*p, parametar, 1, prompt), 2);
    p->execute("update vrstadok set izvjestajid=1 where id=1");
}

TEST(Slovima, SirinaOd72Znaka) {
    const std::string l = slovimaUSirini("četrdesetpet", 'L');
    EXPECT_EQ(l, "Slovima: četrdesetpet KM" + std::string(48, ' '));
    EXPECT_EQ(slovimaUSirini("četrdesetpet", 'R'), std::string(48, ' ') + "Slovima: četrdesetpet KM");
    EXPECT_EQ(slovimaUSirini("četrdesetpet", 'C'), std::string(24, ' ') + "Slovima: četrdesetpet KM" + std::string(24, ' '));
    const std::string dugo = iznosSlovima(777777777777.77);
    EXPECT_EQ(slovimaUSirini(dugo, 'L'), ("Slovima: " + dugo).substr(0, 72));
    const std::string r = slovimaUSirini(dugo, 'R');
    EXPECT_TRUE(r.ends_with("77/100 KM"));
}

} // namespace
