/*
 * End-to-end tests for printing sales documents to PDF for a registered demo company. The suite
 * fixture registers the company once, with its address parameters, a partner whose name holds
 * quotes and a backslash, and invoices of three and sixty items. Each test prints through
 * stampajZaFirmu or stampajDokument, checks the file with the external readers, and searches the
 * text pdftotext extracts. The tests also cover price decimals taken from a parameter, the
 * messages for a missing document, company or report, and layout choice for document kinds without
 * a layout of their own. Tests that change vrstadok or parameters in the shared database set them
 * back at the end.
 */
#include "core/company_registration.h"
#include "core/db/connection.h"
#include "core/dm_firma.h"
#include "core/format_broja.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/shipped_data.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "reports/iznos_slovima.h"
#include "reports/stampa_dokumenta.h"
#include "reports/stampa_firme.h"
#include "reports/tests/demo_firma.h"
#include "reports/tests/pdf_readers.h"
#include "reports/tests/pdf_text.h"
#include "reports/tests/scripted_layout_chooser.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using velmora::testing::tekstPdfa;

using namespace velmora;
using namespace velmora::reports;
using velmora::testing::RecordingPrompt;

// prodajaBaza is the database the tests reach directly; its digits repeat firmaId and the year
// used in every request.
constexpr int firmaId = 957;
const char* const prodajaBaza = "prodaja_957_2026";

std::filesystem::path izlaz(const std::string& ime) {
    // The folder is created on each call, so any test can write first.
    const auto folder = dataFolder() / "stampa_dokumenta_test";
    std::filesystem::create_directories(folder);
    return folder / ime;
}

// qpdf, Ghostscript and poppler read the file without a complaint, and every page is the
// A4 page the layouts are drawn for.
::testing::AssertionResult citljivA4(const std::filesystem::path& pdf, int strana) {
    // A reader's complaint is returned as it stands, before any page size is looked at.
    const auto citaci = velmora::testing::ReadersAccept(pdf);
    if (!citaci) return citaci;
    for (int s = 1; s <= strana; ++s) {
        const std::string broj = std::to_string(s);
        // pdfinfo right-aligns the page number in five columns: page 1 is "Page    1 size", page
        // 12 "Page   12 size". Passing strana as the last page makes pdfinfo report every page up
        // to it.
        const std::string velicina = velmora::testing::PdfInfoField(
            pdf, "Page" + std::string(5 - broj.size(), ' ') + broj + " size", strana);
        // Only the leading "595 x 842" is compared; the rest of the line is not.
        if (!velicina.starts_with("595 x 842"))
            return ::testing::AssertionFailure() << pdf << " strana " << s << ": \"" << velicina << "\"";
    }
    return ::testing::AssertionSuccess();
}

// pdftotext ends every page with a form feed, so the count is the number of pages.
int brojStranaPdfa(const std::string& tekst) {
    return static_cast<int>(std::count(tekst.begin(), tekst.end(), '\f'));
}

// A registered company with the shipped layouts and demo catalogue, and two invoices: one of
// three items (two articles, one service) and one of sixty.
class StampaDokumenta : public ::testing::Test {
  protected:
    // Runs once for the whole suite, so every test shares this company and its documents.
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Štampa d.o.o.");
        p->execute("replace into parametar(id,value) values('imeFirme','Štampa d.o.o.'),('ulica','Titova 7'),"
                   "('ostatakAdrese','71000 Sarajevo, Centar'),('JIB_JMB','4200000000001')");
        // The doubled quote and the doubled backslash in the literal end up in the name as one
        // apostrophe and one backslash. That is the text DugaFakturaPrenosiZbirove expects.
        p->execute(
            "insert into partner(id,naziv,drzava) values(90,'O''Hara \"Trade\" \\\\ d.o.o.','Hrvatska')");
        dokument(*p, 1, 1, 3);
        dokument(*p, 2, 90, 60);
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    // Every item 2 x 10.00 less 0 %, VAT 3.40, 23.40 with VAT; every third one a service.
    static void dokument(db::Connection& p, int id, int partner, int stavki) {
        // Three items give 3 * 23.40 = 70.20 with VAT 10.20; sixty give 1404.00.
        const double ukupno = 23.40 * stavki;
        p.execute("insert into "
                  "dokument(id,vdokid,extbrojdok,opis,partnerid,datum,rok,placanjeid,uporez,uiznos) values(" +
                  std::to_string(id) + ",1,'" + std::to_string(id) + "/26','Napomena " + std::to_string(id) +
                  "'," + std::to_string(partner) + ",'2026-03-20','2026-04-04',2," +
                  velmora::brojSTackom(3.40 * stavki, 2) + "," + velmora::brojSTackom(ukupno, 2) + ")");
        for (int i = 1; i <= stavki; ++i) {
            // Items 3, 6, 9 and so on are services. The rest are articles whose ids cycle through
            // 1 + i % 5, that is 2, 3, 5, 1, ...
            if (i % 3 == 0)
                p.execute("insert into usldok(dokumentid,uslugaid,kolicina,cijena,porez,iznos) values(" +
                          std::to_string(id) + ",1,2,10,3.40,23.40)");
            else
                p.execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(" +
                          std::to_string(id) + "," + std::to_string(1 + i % 5) + ",2,10,3.40,23.40)");
        }
    }
    // Each print opens its own connection to the test server; messages go to the fixture's prompt.
    bool stampaj(ZahtjevStampe z) {
        auto global = velmora::testing::connectToTestServer();
        return stampajZaFirmu(*global, z, prompt);
    }
    RecordingPrompt prompt;
};

TEST_F(StampaDokumenta, FakturaOdTriStavke) {
    const auto pdf = izlaz("faktura3.pdf");
    // The request is given as company, year, report (none: the document kind's own), document,
    // keys and output file.
    ASSERT_TRUE(stampaj({firmaId, 2026, std::nullopt, 1, {}, pdf}))
        << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(citljivA4(pdf, 1));
    const std::string t = tekstPdfa(pdf);
    EXPECT_EQ(brojStranaPdfa(t), 1);
    for (const char* s : {"Faktura br. 1/26", "Štampa d.o.o.", "Titova 7", "4200000000001",
                          "Trgovina Čaršija d.o.o.", "1.", "2.", "3.", "Prevoz robe do kupca", "70.20",
                          "UKUPNO ZA PLATITI:", "Napomena 1", "Način plaćanja: Virman", "Fakturisao"})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    // The amount in words must be the one iznosSlovima gives for the total.
    EXPECT_NE(t.find("Slovima: " + iznosSlovima(70.20) + " KM"), std::string::npos);
    // A single page never carries a total to a next page.
    EXPECT_EQ(t.find("Prenos"), std::string::npos);
    EXPECT_EQ(t.find("Virman!"), std::string::npos) << "the payment line is no exclamation";
}

std::vector<std::string> straniceTeksta(const std::string& tekst) {
    std::vector<std::string> strane;
    std::istringstream ulaz(tekst);
    for (std::string strana; std::getline(ulaz, strana, '\f');)
        strane.push_back(strana);
    return strane;
}

TEST_F(StampaDokumenta, DugaFakturaPrenosiZbirove) {
    const auto pdf = izlaz("faktura60.pdf");
    ASSERT_TRUE(stampaj({firmaId, 2026, std::nullopt, 2, {}, pdf}))
        << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(citljivA4(pdf, 3));
    const std::string t = tekstPdfa(pdf);
    // 37 rows, then 23, more than fit above the totals, which get a page of their own.
    const std::vector<std::string> strane = straniceTeksta(t);
    ASSERT_EQ(strane.size(), 3u);
    // Spaces on both sides keep "1. " from matching inside "11. ".
    for (int i = 1; i <= 60; ++i)
        EXPECT_NE(t.find(" " + std::to_string(i) + ". "), std::string::npos) << i;
    // Every page followed by another carries the total so far; the totals page carries nothing.
    const std::pair<const char*, const char*> prenosi[] = {{"Prenos na sljedeću stranu:", "865.80"},
                                                           {"Prenos na sljedeću stranu:", "1404.00"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto prenos = strane[i].find(prenosi[i].first);
        ASSERT_NE(prenos, std::string::npos) << "strana " << i + 1;
        // The amount is searched from the label on, so it must come after it.
        EXPECT_NE(strane[i].find(prenosi[i].second, prenos), std::string::npos) << "strana " << i + 1;
        EXPECT_EQ(strane[i].find("UKUPNO ZA PLATITI:"), std::string::npos) << "strana " << i + 1;
    }
    EXPECT_EQ(strane[2].find("Prenos"), std::string::npos);
    EXPECT_NE(strane[2].find("UKUPNO ZA PLATITI:"), std::string::npos);
    EXPECT_NE(strane[2].find("1404.00"), std::string::npos);
    // The partner's name, with its quotes and backslash, reaches the PDF unchanged.
    EXPECT_NE(t.find("O'Hara \"Trade\" \\ d.o.o."), std::string::npos);
    EXPECT_NE(t.find("str.3/3"), std::string::npos);
}

// A last page with the totals under its rows carries nothing, however many pages came before.
TEST_F(StampaDokumenta, ZadnjaStranaSaZbirovimaNemaPrenosa) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    // Adds document 3 to the suite's shared data; its total is 50 * 23.40 = 1170.00.
    dokument(*p, 3, 1, 50); // 37 rows, then 13 with the totals under them
    const auto pdf = izlaz("faktura50.pdf");
    ASSERT_TRUE(stampaj({firmaId, 2026, std::nullopt, 3, {}, pdf}))
        << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(citljivA4(pdf, 2));
    const std::vector<std::string> strane = straniceTeksta(tekstPdfa(pdf));
    ASSERT_EQ(strane.size(), 2u);
    EXPECT_NE(strane[0].find("Prenos na sljedeću stranu:"), std::string::npos);
    EXPECT_EQ(strane[1].find("Prenos"), std::string::npos);
    EXPECT_NE(strane[1].find("1170.00"), std::string::npos);
}

// Every shipped document layout prints the document on A4 pages.
TEST_F(StampaDokumenta, SvakiIzgledDokumentaJeNaA4) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    // Every layout some document kind points to; at least three are expected.
    const db::ResultSet izgledi = p->query("select distinct izvjestajid from vrstadok where izvjestajid>0");
    ASSERT_GE(izgledi.size(), 3u);
    for (std::size_t i = 0; i < izgledi.size(); ++i) {
        const int izvjestaj = static_cast<int>(izgledi.at(i, "izvjestajid").asInt());
        const auto pdf = izlaz("izgled" + std::to_string(izvjestaj) + ".pdf");
        // Each layout is printed with document 1.
        ASSERT_TRUE(stampaj({firmaId, 2026, izvjestaj, 1, {}, pdf}))
            << ::testing::PrintToString(prompt.messages);
        EXPECT_TRUE(citljivA4(pdf, 1)) << izvjestaj;
    }
}

// The price of an item is printed with the decimals of "Cijenu zaokružiti na".
TEST_F(StampaDokumenta, CijenaImaDecimalePostavke) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    // Document 4 has one item priced 12.3456, so each decimal setting gives a different printed
    // price.
    p->execute("insert into dokument(id,vdokid,extbrojdok,partnerid,datum,placanjeid,uporez,uiznos) "
               "values(4,1,'4/26',1,'2026-03-20',2,2.10,14.44)");
    p->execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) "
               "values(4,2,1,12.3456,2.10,14.44)");
    TDistributerParametara parametri(nullptr, p.get());
    for (const int decimala : {2, 3, 4}) {
        SCOPED_TRACE(decimala);
        parametri.setParam("FAKTURA_zaokruzenje", std::to_string(decimala));
        const auto pdf = izlaz("cijena" + std::to_string(decimala) + ".pdf");
        ASSERT_TRUE(stampaj({firmaId, 2026, std::nullopt, 4, {}, pdf}))
            << ::testing::PrintToString(prompt.messages);
        const std::string t = tekstPdfa(pdf);
        // brojSTackom formats with the given number of decimals and a point; the price must appear
        // between spaces.
        const std::string cijena = velmora::brojSTackom(12.3456, decimala);
        EXPECT_NE(t.find(" " + cijena + " "), std::string::npos) << t;
        // At four decimals the full price is the expected one, so its absence is checked only
        // below that.
        if (decimala < 4) {
            EXPECT_EQ(t.find("12.3456"), std::string::npos) << t;
        }
    }
    // Sets the rounding back to 2 decimals for the tests that follow.
    parametri.setParam("FAKTURA_zaokruzenje", "2");
}

// Each request fails with exactly one message and writes no file: document 777, company 954 and
// report 55 do not exist.
TEST_F(StampaDokumenta, NepostojeciDokumentFirmaIIzvjestaj) {
    struct Slucaj {
        ZahtjevStampe z;
        const char* poruka = nullptr;
    } slucajevi[] = {
        {{firmaId, 2026, std::nullopt, 777, {}, izlaz("nema.pdf")}, "Dokument 777 ne postoji!"},
        {{954, 2026, 1, std::nullopt, {}, izlaz("nema.pdf")}, "Firma 954 za godinu 2026 ne postoji!"},
        {{firmaId, 2026, 55, std::nullopt, {}, izlaz("nema.pdf")}, "Izvještaj 55 ne postoji!"}};
    for (const auto& s : slucajevi) {
        // Messages are cleared per case so each case's list holds only its own message.
        prompt.messages.clear();
        EXPECT_FALSE(stampaj(s.z));
        EXPECT_EQ(prompt.messages, std::vector<std::string>{s.poruka});
        EXPECT_FALSE(std::filesystem::exists(s.z.izlaz));
    }
}

TEST_F(StampaDokumenta, IzvjestajDobijaFirmuGodinuIKljuceve) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    // The placeholders #p1# and #p2# and the key #mjesec# are filled in before the query runs; the
    // keys come from the request.
    p->execute(R"sql(insert into izvjestaj(id, upitd) values(50,
                     'select "#p1#" as firma, "#p2#" as godina, "#mjesec#" as mjesec'))sql");
    // Each field named in the query is placed on the page at the given position.
    p->execute("insert into defiz(iid, atribut, xpos, ypos) values(50, 'firma', 1, 1), (50, 'godina', 3, 1), "
               "(50, 'mjesec', 4, 1)");
    const auto pdf = izlaz("izvjestaj50.pdf");
    ASSERT_TRUE(stampaj({firmaId, 2026, 50, std::nullopt, {{"mjesec", "mart"}}, pdf}))
        << ::testing::PrintToString(prompt.messages);
    EXPECT_TRUE(citljivA4(pdf, 1));
    const std::string t = tekstPdfa(pdf);
    for (const char* s : {"Štampa d.o.o.", "2026", "mart"})
        EXPECT_NE(t.find(s), std::string::npos) << s;
}

// Numbers are taken in order, each only once, and anything else is skipped. "(3) or 1=1" yields 3
// then 1, and 1234567890 is left out.
TEST(ListaIzgleda, BrojeviPostavkeRedomSvakiJednom) {
    const struct {
        const char* postavka = nullptr;
        std::vector<int> lista;
    } slucajevi[] = {
        {"(12,14)", {12, 14}},   {" ( 14 , 12,14 ) ", {14, 12}}, {"12;x;7", {12, 7}}, {"(,,)", {}}, {"", {}},
        {"(1234567890,3)", {3}}, {"(3) or 1=1", {3, 1}}};
    for (const auto& s : slucajevi)
        EXPECT_EQ(listaIzgleda(s.postavka), s.lista) << s.postavka;
}

// A kind with no layout of its own (`izvjestajid` 0) takes the layouts its list setting names
// and that exist: none is a message, one is taken, several go to the chooser, which shows
// them in the order of the list and may be left without a choice.
TEST_F(StampaDokumenta, VrstaBezIzgledaBiraIzListeIzPostavki) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    // Kind 1 loses its own layout for this test and gets it back at the end.
    p->execute("update vrstadok set izvjestajid=0 where id=1");
    TDistributerParametara parametri(nullptr, p.get());
    // Lets izvjestajVrste read parameters through the same store the test writes to.
    const Parametar parametar = [&](const std::string& id) { return parametri.getParam(id); };
    const std::string nema = "Ne postoji definisan izgled ove vrste dokumenta!";
    const struct {
        const char* lista = nullptr;
        std::optional<int> izbor; // what the user picks; nothing: Esc
        std::optional<int> izvjestaj;
        std::vector<std::string> prikazano; // the chooser's rows; empty: not shown
        bool poruka = false;
    } slucajevi[] = {
        {"", 2, std::nullopt, {}, true},
        {"(77,88)", 2, std::nullopt, {}, true},
        {"(77,12)", std::nullopt, 12, {}, false},
        {"(13,77,12)", 12, 12, {"13 Otpremnica", "12 Predračun"}, false},
        {"(13,77,12)", 13, 13, {"13 Otpremnica", "12 Predračun"}, false},
        {"(13,12)", std::nullopt, std::nullopt, {"13 Otpremnica", "12 Predračun"}, false},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::string(s.lista) + " izbor " + (s.izbor ? std::to_string(*s.izbor) : "Esc"));
        prompt.messages.clear();
        parametri.setParam("vrstaFakt1_izvjestaji", s.lista);
        velmora::testing::ScriptedLayoutChooser izbor(s.izbor);
        // The result is the chosen report, or none after a message or Esc.
        EXPECT_EQ(izvjestajVrste(*p, parametar, 1, izbor, prompt), s.izvjestaj);
        EXPECT_EQ(izbor.rows, s.prikazano);
        EXPECT_EQ(izbor.shown, s.prikazano.empty() ? 0 : 1);
        // The chooser's heading is checked only when it was shown.
        EXPECT_EQ(izbor.line, izbor.shown ? "IZABERITE TIP IZGLEDA DOKUMENTA:" : "");
        EXPECT_EQ(prompt.messages, s.poruka ? std::vector<std::string>{nema} : std::vector<std::string>{});
    }
    // A kind with a layout of its own never asks.
    velmora::testing::ScriptedLayoutChooser izbor(3);
    // Kind 2 has layout 12 of its own, which is returned although the chooser would pick 3.
    EXPECT_EQ(izvjestajVrste(*p, parametar, 2, izbor, prompt), 12);
    EXPECT_EQ(izbor.shown, 0);
    parametri.setParam("vrstaFakt1_izvjestaji", "");
    p->execute("update vrstadok set izvjestajid=1 where id=1");
}

// The chosen layout is the one printed; Esc prints nothing and says nothing.
TEST_F(StampaDokumenta, IzabraniIzgledSeStampaAEscNistaNeStampa) {
    auto p = velmora::testing::connectToTestServer(prodajaBaza);
    // Here #p1# is the document id, so the title carries the document's number "1/26".
    p->execute(R"sql(insert into izvjestaj(id, naziv, upitd) values(61, 'Faktura na engleskom',
                     'select concat("INVOICE ", extbrojdok) as naslov from dokument where id=#p1#'))sql");
    p->execute("insert into defiz(iid, atribut, xpos, ypos) values(61, 'naslov', 1, 1)");
    p->execute("update vrstadok set izvjestajid=0 where id=1");
    TDistributerParametara parametri(nullptr, p.get());
    parametri.setParam("vrstaFakt1_izvjestaji", "(1,61)");
    const Parametar parametar = [&](const std::string& id) { return parametri.getParam(id); };
    // Only the sales database is named; the other fields keep their defaults.
    BazeIzvjestaja baze;
    baze.dbPr = prodajaBaza;

    const auto esc = izlaz("izgled-esc.pdf");
    // Removed first, so the check that no file exists reflects this run only.
    std::filesystem::remove(esc);
    velmora::testing::ScriptedLayoutChooser odustao;
    // A chooser told no layout leaves like Esc: nothing is printed and no message is given.
    EXPECT_FALSE(stampajDokument(*p, baze, parametar, prompt, odustao, 1, esc));
    EXPECT_EQ(odustao.rows, (std::vector<std::string>{"1 Faktura", "61 Faktura na engleskom"}));
    EXPECT_TRUE(prompt.messages.empty()) << ::testing::PrintToString(prompt.messages);
    EXPECT_FALSE(std::filesystem::exists(esc));

    const auto pdf = izlaz("izgled-61.pdf");
    velmora::testing::ScriptedLayoutChooser izabrao(61);
    ASSERT_TRUE(stampajDokument(*p, baze, parametar, prompt, izabrao, 1, pdf))
        << ::testing::PrintToString(prompt.messages);
    const std::string t = tekstPdfa(pdf);
    EXPECT_NE(t.find("INVOICE 1/26"), std::string::npos) << t;
    EXPECT_EQ(t.find("Faktura br."), std::string::npos);

    // Without a window the layouts are named, and one is given with the document.
    prompt.messages.clear();
    const auto bez = izlaz("izgled-bez-izbora.pdf");
    std::filesystem::remove(bez);
    // Without a layout in the request and with several candidates, printing fails. The message
    // lists them, one per line after "\r\n".
    EXPECT_FALSE(stampaj({firmaId, 2026, std::nullopt, 1, {}, bez}));
    EXPECT_EQ(prompt.messages,
              std::vector<std::string>{"Ova vrsta dokumenta ima više izgleda; izaberite jedan sa "
                                       "--report:\r\n1 Faktura\r\n61 Faktura na engleskom"});
    EXPECT_FALSE(std::filesystem::exists(bez));
    prompt.messages.clear();
    const auto dat = izlaz("izgled-dat.pdf");
    // Naming layout 61 in the request prints it without asking.
    ASSERT_TRUE(stampaj({firmaId, 2026, 61, 1, {}, dat})) << ::testing::PrintToString(prompt.messages);
    EXPECT_NE(tekstPdfa(dat).find("INVOICE 1/26"), std::string::npos);

    // Restores the empty list and kind 1's own layout for later tests.
    parametri.setParam("vrstaFakt1_izvjestaji", "");
    p->execute("update vrstadok set izvjestajid=1 where id=1");
}

TEST(Slovima, SirinaOd72Znaka) {
    // The line is padded to 72 letters, not bytes. "Slovima: četrdesetpet KM" is 24 letters
    // although "č" takes two bytes, so 48 spaces follow it.
    const std::string l = slovimaUSirini("četrdesetpet", 'L');
    EXPECT_EQ(l, "Slovima: četrdesetpet KM" + std::string(48, ' '));
    EXPECT_EQ(slovimaUSirini("četrdesetpet", 'R'), std::string(48, ' ') + "Slovima: četrdesetpet KM");
    // Centred, the 48 spaces are split 24 on each side.
    EXPECT_EQ(slovimaUSirini("četrdesetpet", 'C'),
              std::string(24, ' ') + "Slovima: četrdesetpet KM" + std::string(24, ' '));
    const std::string dugo = iznosSlovima(777777777777.77);
    // A line longer than 72 is cut: on the left it keeps the first 72 bytes, while on the right it
    // keeps the end with "77/100 KM".
    EXPECT_EQ(slovimaUSirini(dugo, 'L'), ("Slovima: " + dugo).substr(0, 72));
    const std::string r = slovimaUSirini(dugo, 'R');
    EXPECT_TRUE(r.ends_with("77/100 KM"));
}

} // namespace
