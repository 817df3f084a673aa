#include "books/azuriranje_kifa.h"
#include "books/tests/kif_firma.h"
#include "catalogue/pretraga.h"
#include "core/format_broja.h"
#include "core/paths.h"
#include "reports/tests/pdf_text.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::books;
using namespace velmora::catalogue;
using namespace velmora::documents;
using velmora::testing::RadnaStanica;

constexpr int firmaId = 946;

class KifProzor : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Knjiga d.o.o.");
        p->execute(R"sql(insert into partner(id,naziv) values(90,'O''Hara "Trade" d.o.o.'))sql");
        // kif_mjesec: 0 and NULL are the month of the date.
        p->execute(
            "insert into dokument(id,vdokid,extbrojdok,partnerid,datum,kif_id,kif_rbr,kif_mjesec,uiznos,"
            "uporez,upopust,retro) values"
            "(1,1,'1/26',1,'2026-03-02',1,1,0,117.00,17.00,0,'ne'),"
            "(2,1,'2/26',90,'2026-03-31',1,2,4,234.00,34.00,1.50,'ne'),"
            "(3,5,'R-1/26',1,'2026-03-15',1,3,null,-23.40,-3.40,0,'ne'),"
            "(4,2,'PR-1/26',1,'2026-03-20',0,0,0,58.50,8.50,0,'ne'),"
            "(5,1,'40/26',2,'2026-12-30',1,4,1,11.70,1.70,0,'ne'),"
            "(6,1,'3/26',2,'2026-02-10',1,5,0,1000.00,145.30,0,'ne'),"
            "(7,7,'3/26',2,'2026-02-11',0,0,0,10.00,1.45,0,'ne'),"
            "(8,1,'1/25',2,'2025-03-11',1,9,0,99.00,14.38,0,'ne')");
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    std::unique_ptr<TFormAzKIFretro> prozor(RadnaStanica& s, int fakturaId = 1, int mjesec = 3) {
        s.dm1.setParam("mjesecRada", std::to_string(mjesec));
        PostavkeDokumenta postavke;
        postavke.faktura_ID = fakturaId;
        postavke.reklamacija_ID = 5;
        auto p = std::make_unique<TFormAzKIFretro>(s.dm1, s.prompt, postavke, 6);
        p->FormShow();
        return p;
    }
    static std::set<std::string> brojevi(TFormAzKIFretro& p) {
        std::set<std::string> b;
        for (p.podaci().first(); !p.podaci().eof(); p.podaci().next())
            b.insert(p.podaci().field("extbrojdok").asString());
        return b;
    }
    std::unique_ptr<db::Connection> conn =
        velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));
};

// The KIF month: a document dated 31 March booked into April is April's; one of December
// booked into January is January's; 0 and NULL follow the date; another year is never listed.
TEST_F(KifProzor, ListsTheDocumentsOfTheirKifMonth) {
    RadnaStanica s(firmaId);
    auto p = prozor(s);
    const struct {
        int mjesec;
        std::set<std::string> brojevi;
    } slucajevi[] = {
        {1, {"40/26"}}, {2, {"3/26"}}, {3, {"1/26", "R-1/26", "PR-1/26"}}, {4, {"2/26"}}, {12, {}},
    };
    while (p->mjesec() > 1)
        p->prethodni();
    for (const auto& s : slucajevi) {
        while (p->mjesec() < s.mjesec)
            p->sljedeci();
        SCOPED_TRACE(s.mjesec);
        EXPECT_EQ(brojevi(*p), s.brojevi);
    }
    EXPECT_FALSE(p->sljedeciOmogucen());
    EXPECT_EQ(p->natpisMjeseca(), "   decembar 2026.");
    EXPECT_EQ(s.dm1.getParam("mjesecRada"), "12");
}

// The TOTAL box sums the KIF kinds only (the pro-forma of March is listed, not summed), to the
// cent, for the month, the months before it and both together.
TEST_F(KifProzor, TotalBoxSumsTheKifKindsOnly) {
    RadnaStanica s(firmaId);
    auto p = prozor(s);
    const auto& u = p->ukupno();
    EXPECT_EQ(u[0].fi, 93.60); // 117.00 - 23.40
    EXPECT_EQ(u[0].pdv, 13.60);
    EXPECT_EQ(u[1].fi, 1011.70); // February 1000.00 and January 11.70; kind 7 is not a KIF kind
    EXPECT_EQ(u[2].fi, 1105.30);
    EXPECT_EQ(u[2].pop, 0.00);
    p->sljedeci();
    EXPECT_EQ(p->ukupno()[0].fi, 234.00);
    EXPECT_EQ(p->ukupno()[0].pop, 1.50);
}

TEST_F(KifProzor, WorkingMonthThatIsNoMonthBecomesTheCurrentOne) {
    for (const char* vrijednost : {"x", "13", "0", ""}) {
        SCOPED_TRACE(vrijednost);
        RadnaStanica s(firmaId);
        s.dm1.setParam("mjesecRada", vrijednost);
        PostavkeDokumenta postavke;
        TFormAzKIFretro p(s.dm1, s.prompt, postavke, 6);
        p.FormShow();
        EXPECT_EQ(p.mjesec(), 6);
        EXPECT_EQ(s.dm1.getParam("mjesecRada"), "6");
    }
}

// The settings hide the VAT-return code and the revenue basis; the context item takes the
// filter back to the KIF kinds.
TEST_F(KifProzor, SettingsHideBoxesAndTheContextItemResetsTheFilter) {
    RadnaStanica s(firmaId);
    auto p = prozor(s);
    EXPECT_TRUE(p->skriveneKolone().empty());
    s.dm1.setParam("azurirajdpdv", "ne");
    s.dm1.setParam("azurirajPrihodeIRashode", "NE");
    auto skriveno = prozor(s);
    EXPECT_TRUE(skriveno->skriveneKolone().count("dpdv"));
    EXPECT_TRUE(skriveno->skriveneKolone().count("ukBProba"));
    s.dm1.setParam("azurirajdpdv", "da");
    s.dm1.setParam("azurirajPrihodeIRashode", "da");

    ASSERT_TRUE(p->primijeniFilter({{"extbrojdok", "PR-1/26"}}));
    EXPECT_EQ(brojevi(*p), std::set<std::string>{});
    const auto komande = p->komande();
    ASSERT_EQ(komande.size(), 2u);
    EXPECT_EQ(komande[0].naziv, "ukini filter");
    EXPECT_EQ(komande[1].naziv, "dodaj novog partnera");
    EXPECT_EQ(komande[1].tipka, "Ctrl+N");
    komande[0].akcija();
    EXPECT_EQ(p->tekstFiltera(), "vdokid in (1,5)");
    EXPECT_EQ(brojevi(*p), (std::set<std::string>{"1/26", "R-1/26"}));
}

// A retro invoice is numbered in the series of the invoice kind of the settings (here 7, whose
// highest number is 3), gets the next KIF number and the VAT contained in its total.
TEST_F(KifProzor, RetroInvoiceTakesTheNumbersOfTheInvoiceKind) {
    RadnaStanica s(firmaId);
    auto p = prozor(s, 7, 2);
    const int kifPrije = static_cast<int>(
        conn->query("select max(kif_rbr) m from dokument where kif_id=1").at(0, "m").asInt());
    p->dodaj();
    EXPECT_FALSE(p->navigacija());
    auto& r = p->podaci();
    EXPECT_EQ(r.field("extbrojdok").asString(), "4/26");
    EXPECT_EQ(r.field("vdokid").asInt(), 7);
    EXPECT_EQ(r.field("retro").asString(), "da");
    EXPECT_EQ(r.field("datum").asString(), "2026-02-10"); // the date of the list's last row
    EXPECT_EQ(r.field("kif_rbr").asInt(), kifPrije + 1);
    r.setField("uiznos", "1170");
    p->izlazIzUiznosa();
    EXPECT_EQ(r.field("uporez").asDouble(), 170.00);
    r.setField("datum", "2026-02-28");
    p->izlazIzDatuma();
    EXPECT_EQ(r.field("kif_mjesec").asInt(), 2);
    ASSERT_TRUE(p->potvrdi()) << ::testing::PrintToString(s.prompt.messages);
    EXPECT_TRUE(p->navigacija());
    const auto red =
        conn->query("select vdokid,retro,uporez,kif_rbr,opis from dokument where extbrojdok='4/26'");
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red.at(0, "vdokid").asInt(), 7);
    EXPECT_EQ(red.at(0, "uporez").asDouble(), 170.00);
    EXPECT_EQ(red.at(0, "opis").asString(), "RAF");
    // With invoice kind 7 the KIF kinds are 5 and 7: February holds 10.00 and the retro invoice.
    EXPECT_EQ(p->ukupno()[0].fi, 1180.00);
    conn->execute("delete from dokument where extbrojdok='4/26'");
}

// A retro invoice's partner chosen by name or short code, its tax number corrected in the
// row's box reaching the catalogue; the revenue basis split of the total.
TEST_F(KifProzor, RetroInvoicePartnerAndRevenueBasis) {
    RadnaStanica s(firmaId);
    auto p = prozor(s, 1, 5);
    conn->execute("update partner set id2='OH' where id=90");
    p->dodaj();
    EXPECT_FALSE(p->izaberiPartnera("partnerNaziv", "Nema takvog"));
    EXPECT_EQ(s.prompt.messages.size(), 1u);
    ASSERT_TRUE(p->izaberiPartnera("partnerId2", "OH"));
    EXPECT_EQ(p->podaci().field("partnerid").asInt(), 90);
    ASSERT_TRUE(p->izaberiPartnera("partnerNaziv", "O'Hara \"Trade\" d.o.o."));
    p->izlazIzBrojaPartnera("porbroj", "299999999990");
    EXPECT_EQ(conn->query("select porbroj from partner where id=90").at(0, "porbroj").asString(),
              "299999999990");
    p->podaci().setField("uiznos", "117");
    p->izlazIzUiznosa();
    p->ulazUUkBProba();
    // "roba": the whole total goes to goods.
    EXPECT_EQ(p->podaci().field("ukBProba").asDouble(), 117.00);
    EXPECT_EQ(p->podaci().field("ukBPusluge").asDouble(), 0.00);
    ASSERT_TRUE(p->potvrdi()) << ::testing::PrintToString(s.prompt.messages);
    EXPECT_EQ(p->podaci().field("partnerNaziv").asString(), "O'Hara \"Trade\" d.o.o.");
    conn->execute("delete from dokument where retro='da'");
}

// Ctrl+F in a partner box searches the partners from the box's text, Ctrl+N opens the partner
// catalogue; either puts the partner chosen into the row, and only while a row is entered.
TEST_F(KifProzor, PartnerBoxesSearchAndAddPartners) {
    RadnaStanica s(firmaId);
    auto p = prozor(s, 1, 5);
    for (const char* polje : {"partnerid", "partnerNaziv", "partnerId2"})
        EXPECT_TRUE(p->poljePartnera(polje)) << polje;
    EXPECT_FALSE(p->poljePartnera("extbrojdok"));

    std::vector<std::string> ponudjeni;
    const auto izaberiPrvog = [&](catalogue::TFPretraga& pretraga) {
        ponudjeni.push_back(pretraga.naziv());
        return true;
    };
    std::optional<std::string> noviPartner = "90";
    p->postaviOtvarac([&](const std::string& dugme) {
        EXPECT_EQ(dugme, "PARTNER");
        return noviPartner;
    });
    EXPECT_FALSE(p->traziPartnera(izaberiPrvog, "O'Hara")) << "no row is being entered";
    EXPECT_FALSE(p->dodajPartnera());

    p->dodaj();
    ASSERT_TRUE(p->traziPartnera(izaberiPrvog, "O'Hara"));
    ASSERT_EQ(ponudjeni.size(), 1u);
    EXPECT_EQ(ponudjeni[0], "O'Hara \"Trade\" d.o.o.");
    EXPECT_EQ(p->podaci().field("partnerid").asInt(), 90);
    EXPECT_FALSE(p->traziPartnera([](catalogue::TFPretraga&) { return false; }, "")) << "the search left";
    EXPECT_EQ(p->podaci().field("partnerid").asInt(), 90);

    p->podaci().setField("partnerid", "1");
    ASSERT_TRUE(p->dodajPartnera());
    EXPECT_EQ(p->podaci().field("partnerid").asInt(), 90);
    noviPartner.reset();
    EXPECT_FALSE(p->dodajPartnera()) << "the catalogue closed without a partner";
    p->otkazi();
}

// Two workstations start a retro invoice at the same moment and are offered the same numbers;
// confirming is serialised by the server's locks, so the second gets the next numbers. While
// the first holds the locks, the second cannot store at all.
TEST_F(KifProzor, TwoWorkstationsNeverGetTheSameNumbers) {
    RadnaStanica a(firmaId), b(firmaId);
    auto pa = prozor(a, 1, 2), pb = prozor(b, 1, 2);
    pa->dodaj();
    pb->dodaj();
    ASSERT_EQ(pa->podaci().field("extbrojdok").asString(), pb->podaci().field("extbrojdok").asString());
    ASSERT_EQ(pa->podaci().field("kif_rbr").asString(), pb->podaci().field("kif_rbr").asString());
    bool drugiPokusao = false;
    pa->uBraviBrojeva = [&] {
        pb->cekanjeNaBrojeve = 0;
        EXPECT_FALSE(pb->potvrdi());
        drugiPokusao = true;
    };
    ASSERT_TRUE(pa->potvrdi());
    EXPECT_TRUE(drugiPokusao);
    EXPECT_EQ(b.prompt.messages, std::vector<std::string>{TFormAzKIFretro::brojeviZauzeti});
    ASSERT_TRUE(pb->potvrdi()) << ::testing::PrintToString(b.prompt.messages);
    const auto redovi = conn->query("select extbrojdok, kif_rbr from dokument where retro='da' order by id");
    ASSERT_EQ(redovi.size(), 2u);
    EXPECT_NE(redovi.at(0, "extbrojdok").asString(), redovi.at(1, "extbrojdok").asString());
    EXPECT_NE(redovi.at(0, "kif_rbr").asInt(), redovi.at(1, "kif_rbr").asInt());
    EXPECT_EQ(b.prompt.notices.size(), 2u) << ::testing::PrintToString(b.prompt.notices);
    EXPECT_TRUE(a.prompt.notices.empty());
    conn->execute("delete from dokument where retro='da'");
}

// A stored document keeps the fields of the invoice itself; retro invoices alone are deleted
// here; the VAT-return row code stays within 0..10.
TEST_F(KifProzor, StoredDocumentsKeepTheirInvoiceFields) {
    RadnaStanica s(firmaId);
    auto p = prozor(s);
    ASSERT_TRUE(p->podaci().locate("extbrojdok", db::Value("1/26")));
    p->ispravi();
    EXPECT_EQ(p->zakljucanaPolja(), TFormAzKIFretro::poljaFakture());
    EXPECT_EQ(p->poljeZaFokus(), "kif_mjesec");
    for (const char* los : {"11", "-1", "x"}) {
        p->podaci().setField("dpdv", los);
        EXPECT_FALSE(p->potvrdi()) << los;
    }
    EXPECT_EQ(s.prompt.messages.size(), 3u);
    p->podaci().setField("dpdv", "10");
    p->podaci().setField("kif_tip", "izvoz");
    ASSERT_TRUE(p->potvrdi());
    EXPECT_TRUE(p->zakljucanaPolja().empty());
    EXPECT_EQ(conn->query("select kif_tip from dokument where id=1").at(0, "kif_tip").asString(), "izvoz");
    conn->execute("update dokument set kif_tip='regPDV', dpdv=0 where id=1");

    s.prompt.messages.clear();
    EXPECT_FALSE(p->brisi());
    EXPECT_EQ(s.prompt.messages, std::vector<std::string>{TFormAzKIFretro::samoRetro});
    EXPECT_EQ(conn->query("select id from dokument where id=1").size(), 1u);

    // The rows are a joined query of the documents: a table file never replaces them.
    const auto dokumenata = conn->query("select count(*) n from dokument").at(0, "n").asInt();
    s.prompt.messages.clear();
    s.prompt.answers = {true};
    p->ucitajTabelu();
    EXPECT_EQ(s.prompt.questions.back(), TFormAzKIFretro::pitanjeUcitavanja);
    EXPECT_EQ(s.prompt.messages, std::vector<std::string>{TFormAzTab::nepredvidjenaOperacija});
    EXPECT_EQ(conn->query("select count(*) n from dokument").at(0, "n").asInt(), dokumenata);
}

// The filter takes only the list's own fields; a quoted value is compared as it is typed, a
// value starting with "%" is a pattern; a field that is not the list's is refused.
TEST_F(KifProzor, FilterWithAQuotedValue) {
    RadnaStanica s(firmaId);
    auto p = prozor(s, 1, 4);
    const struct {
        const char* naziv;
        std::vector<UslovFiltera> uslovi;
        bool prihvacen;
        std::set<std::string> brojevi;
    } slucajevi[] = {
        {"quoted partner", {{"partnerNaziv", "O'Hara \"Trade\" d.o.o."}}, true, {"2/26"}},
        {"pattern", {{"extbrojdok", "%/26"}, {"", "x"}, {"opis", ""}}, true, {"2/26"}},
        {"field by its caption", {{"Naziv partnera", "O'Hara \"Trade\" d.o.o."}}, true, {"2/26"}},
        {"other partner", {{"partnerNaziv", "O'Hara"}}, true, {}},
        {"not a field of the list", {{"1=1 or vdokid", "1"}}, false, {}},
        {"text for a number field", {{"kif_rbr", "2 or 1=1"}}, false, {}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.naziv);
        s.prompt.messages.clear();
        EXPECT_EQ(p->primijeniFilter(c.uslovi), c.prihvacen);
        EXPECT_EQ(s.prompt.messages.size(), c.prihvacen ? 0u : 1u);
        if (c.prihvacen) {
            EXPECT_EQ(brojevi(*p), c.brojevi);
        }
    }
    ASSERT_TRUE(p->primijeniFilter({{"partnerNaziv", "O'Hara \"Trade\" d.o.o."}}));
    EXPECT_EQ(p->tekstFiltera(), R"(vdokid=1 and `partnerNaziv`="O\'Hara \"Trade\" d.o.o.")");
    EXPECT_EQ(p->opisFiltera(), "Vrsta dokumenta: Faktura; Naziv partnera: O'Hara \"Trade\" d.o.o.");
    const auto pdf = dataFolder() / "kif_lista_test.pdf";
    ASSERT_TRUE(p->stampajListu(pdf, "2026.12.31")) << ::testing::PrintToString(s.prompt.messages);
    const std::string t = velmora::testing::tekstPdfa(pdf);
    EXPECT_NE(t.find("O'Hara \"Trade\" d.o.o."), std::string::npos) << t;
    EXPECT_NE(t.find("2/26"), std::string::npos) << t;
    EXPECT_EQ(t.find("1/26"), std::string::npos) << t;
    EXPECT_NE(t.find("234.00"), std::string::npos) << t;
    p->ukiniFilterKIF();
    EXPECT_EQ(p->tekstFiltera(), "vdokid in (1,5)");
    EXPECT_EQ(p->opisFiltera(), "Vrste dokumenata: Faktura, Reklamacija");
    EXPECT_EQ(brojevi(*p), std::set<std::string>{"2/26"});
}

// The list print with the filter the window opens with ("vdokid in (1,5)"): a pro-forma and a
// delivery note of the month are listed in the window but neither printed nor summed, so the
// print's running total equals the TOTAL box of all months up to the window's.
std::set<std::string> brojeviDokumenata(TFormAzKIFretro& p) {
    std::set<std::string> b;
    for (p.podaci().first(); !p.podaci().eof(); p.podaci().next())
        b.insert(p.podaci().field("extbrojdok").asString());
    return b;
}

class KifListaStampa : public ::testing::Test {
  protected:
    static constexpr int firma = 938;
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firma, "Stampa KIF-a d.o.o.");
        p->execute(
            "insert into dokument(id,vdokid,extbrojdok,partnerid,datum,kif_id,kif_rbr,kif_mjesec,uiznos,"
            "uporez,upopust,retro) values"
            "(1,1,'1/26',1,'2026-01-10',1,1,0,1000.00,145.30,0,'ne'),"
            "(2,1,'2/26',2,'2026-03-05',1,2,0,1234.56,179.38,2.50,'ne'),"
            "(3,5,'R-1/26',1,'2026-03-10',1,3,0,-117.00,-17.00,0,'ne'),"
            "(4,2,'PR-1/26',1,'2026-03-12',0,0,0,5000.00,726.50,10.00,'ne'),"
            "(5,3,'OT-1/26',2,'2026-03-20',0,0,0,585.00,85.00,0,'ne')");
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firma);
    }
};

TEST_F(KifListaStampa, PrintTotalsEqualTheTotalBoxWithTheOpeningFilter) {
    RadnaStanica s(firma);
    s.dm1.setParam("mjesecRada", "3");
    PostavkeDokumenta postavke;
    auto p = std::make_unique<TFormAzKIFretro>(s.dm1, s.prompt, postavke, 3);
    p->FormShow();
    ASSERT_EQ(p->tekstFiltera(), "vdokid in (1,5)");
    EXPECT_EQ(brojeviDokumenata(*p), (std::set<std::string>{"2/26", "R-1/26", "PR-1/26", "OT-1/26"}));
    const UkupnoKIFa& sveUkupno = p->ukupno()[2];
    ASSERT_EQ(sveUkupno.fi, 2117.56); // 1000.00 + 1234.56 - 117.00

    const auto pdf = dataFolder() / "kif_lista_filter_test.pdf";
    ASSERT_TRUE(p->stampajListu(pdf, "2026.03.31")) << ::testing::PrintToString(s.prompt.messages);
    const std::string t = velmora::testing::tekstPdfa(pdf);
    EXPECT_NE(t.find("FILTER: Vrste dokumenata: Faktura, Reklamacija"), std::string::npos) << t;
    for (const char* broj : {"PR-1/26", "OT-1/26"})
        EXPECT_EQ(t.find(broj), std::string::npos) << broj << " printed:\n" << t;
    // The last running total: the print's sums of the total with VAT, the VAT and the discount.
    const auto kraj = t.rfind("Ukupno sa prenosom:");
    ASSERT_NE(kraj, std::string::npos) << t;
    std::istringstream red(t.substr(kraj + 19, t.find('\n', kraj) - kraj - 19));
    std::string fi, pdv, pop;
    red >> fi >> pdv >> pop;
    EXPECT_EQ(fi, brojSTackom(sveUkupno.fi, 2));
    EXPECT_EQ(pdv, brojSTackom(sveUkupno.pdv, 2));
    EXPECT_EQ(pop, brojSTackom(sveUkupno.pop, 2));
}

} // namespace
