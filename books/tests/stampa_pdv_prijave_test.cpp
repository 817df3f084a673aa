// The print of the VAT return against a registered company: the keys of the period (the due
// date across the year's end, February of a leap year), the form of a small month with every
// field beside its number and the header data in their boxes, a missing address left empty,
// said and never stored, and a month that is no month refused before anything is printed.

#include "books/stampa_pdv_prijave.h"
#include "books/tests/kif_firma.h"
#include "catalogue/dijalog_perioda.h"
#include "core/paths.h"
#include "reports/my_rep.h"
#include "reports/tests/pdf_text.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::reports;
using namespace velmora::books;
using velmora::testing::RadnaStanica;
using velmora::testing::tekstPdfa;

// Id of this suite's demo company.
constexpr int firmaId = 934;

// Turns the key-value pairs into a map for lookup by name. If a key came twice, the range
// constructor keeps its first value. A missing key read with [] gives an empty string.
std::map<std::string, std::string> kljucevi(const std::vector<std::pair<std::string, std::string>>& k) {
    return {k.begin(), k.end()};
}

// Runs without the fixture: kljuceviPDVprijave works only on the header, year, month, type list
// and amounts passed in.
TEST(KljuceviPDVprijave, PeriodDueDateAndIdentification) {
    // December's due date falls in January of the next year. Februaries cover leap years (2008,
    // and 2000 as divisible by 400) and common years (2026, and 2100 as a century not divisible by
    // 400). The JIB, even when empty, goes straight to p5. p4 is the year's last two digits plus
    // the month, so 2000 and 2100 both give 0002.
    const struct {
        int godina, mjesec;
        const char *jib, *p4, *p6, *p7;
    } slucajevi[] = {
        {2009, 12, "4200000000001", "0912", "01/12/09 - 31/12/09", "10/01/10"},
        {2008, 2, "4200000000001", "0802", "01/02/08 - 29/02/08", "10/03/08"},
        {2026, 2, "4200000000001", "2602", "01/02/26 - 28/02/26", "10/03/26"},
        {2026, 3, "", "2603", "01/03/26 - 31/03/26", "10/04/26"},
        {2000, 2, "", "0002", "01/02/00 - 29/02/00", "10/03/00"},
        {2100, 2, "", "0002", "01/02/00 - 28/02/00", "10/03/00"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::to_string(s.godina) + "/" + std::to_string(s.mjesec));
        ZaglavljePDVprijave z;
        z.jib = s.jib;
        // The refund flag is set for December only, so p10 reads x there and is empty otherwise.
        z.povrat = s.mjesec == 12;
        PodaciPDVprijave podaci;
        // k11 1234.5 reads 1234,50, with a decimal comma and two places; k71 -17 keeps its sign as
        // -17,00.
        podaci.k11 = 1234.5;
        podaci.k71 = -17;
        auto k = kljucevi(
            kljuceviPDVprijave(z, s.godina, s.mjesec, " " + std::to_string(s.mjesec), "(1,5)", podaci));
        EXPECT_EQ(k["p2"], std::to_string(s.godina));
        // p3 is the month text exactly as passed, leading space included.
        EXPECT_EQ(k["p3"], " " + std::to_string(s.mjesec));
        EXPECT_EQ(k["p4"], s.p4);
        EXPECT_EQ(k["p5"], s.jib);
        EXPECT_EQ(k["p6"], s.p6);
        EXPECT_EQ(k["p7"], s.p7);
        EXPECT_EQ(k["p10"], s.mjesec == 12 ? "x" : "");
        EXPECT_EQ(k["k11"], "1234,50");
        EXPECT_EQ(k["k71"], "-17,00");
        EXPECT_EQ(k["k12"], "0,00") << "an empty field reads 0";
        // k42_4 is among the keys even though no value was set for it.
        EXPECT_EQ(k.count("k42_4"), 1u);
    }
}

TEST(KljuceviPDVprijave, MonthAsTyped) {
    velmora::testing::RecordingPrompt prompt;
    const struct {
        const char* tekst;
        std::optional<int> mjesec;
    } slucajevi[] = {{"3", 3}, {" 12 ", 12}, {"03", 3},  {"0", {}},  {"13", {}},
                     {"", {}}, {"3a", {}},   {"-1", {}}, {"1 2", {}}};
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        prompt.messages.clear();
        EXPECT_EQ(mjesecPDVprijave(s.tekst, prompt), s.mjesec);
        // Exactly one message for each refusal, none for an accepted month.
        EXPECT_EQ(prompt.messages.size(), s.mjesec ? 0u : 1u);
    }
}

class PdvPrijavaStampa : public ::testing::Test {
  protected:
    // March data traced by the form test. Sales 1170/170 and 58.5/8.5 give field 11 = 1000 + 50 =
    // 1050 and field 51 = 170 + 8.5 = 178.50. The export gives 12 = 300. The April document must
    // stay out of March.
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Prijava Štampa d.o.o.");
        // March: a registered buyer, a buyer of Republika Srpska without a PDV number, an
        // export; a domestic purchase, a farmer, an import.
        p->execute(
            "insert into dokument(vdokid,partnerid,datum,kif_tip,uiznos,uporez,dpdv,kif_mjesec,kif_rbr)"
            " values(1,1,'2026-03-05','regPDV',1170,170,0,3,1),"
            "(1,2,'2026-03-06','neregPDV',58.5,8.5,0,3,2),"
            "(1,1,'2026-03-07','izvoz',300,0,0,3,3),"
            "(1,1,'2026-04-07','regPDV',117,17,0,4,4)");
        // Purchases: D-1 gives 21 = 400 and 41 = 68; the farmer's D-2 gives 23 = 50 and 43 = 2.50.
        p->execute("insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                   "fiznosbezp,pnaknada,ulpodbitni,dob_kuf,dpdv) values"
                   "(2026,3,1,'2026-03-02',3,'2026-03-01','D-1',1,400,0,68,'u PDV',0),"
                   "(2026,3,2,'2026-03-02',3,'2026-03-01','D-2',1,50,2.5,0,'poljoprivreda',0)");
        // The import gives 22 = 234 - 34 = 200 and 42 = 34. So 61 = 68 + 34 + 2.50 = 104.50 and 71
        // = 178.50 - 104.50 = 74.00.
        p->execute("insert into ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                   "fiznossap,ulporez,ulp_d,ulp_u,ulp_neodb,dpdv) values"
                   "(2026,3,3,'2026-03-02',5,'2026-03-01','U-3',1,234,34,34,0,0,0)");
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    // Runs before each test and rewrites the company settings, so a setting deleted by one test is
    // back for the next. MissingAddressIsLeftEmptyAndSaid also calls it between its cases.
    void SetUp() override {
        for (const auto& [id, v] :
             std::map<std::string, std::string>{{"JIB_JMB", "4200000000001"},
                                                {"porBroj", "200000000001"},
                                                {"ulica", "Titova 7"},
                                                {"ostatakAdrese", "71000 Sarajevo, BiH"},
                                                {"PPDV_kontBroj", "K-55"},
                                                {"zaok_dPdv", "2"},
                                                {"PPDV_povrat", "ne"}})
            s.dm1.setParam(id, v);
    }
    RadnaStanica s{firmaId};
    reports::TMyRep rep{s.dm1.konekcija(), reports::bazeFirme(s.dm1), s.prompt};

    // Prepares the return for March or the given month, writes the PDF and returns its text. It
    // uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value, so a
    // failed step is reported and the text is still read.
    std::string stampaj(const std::string& ime, const std::string& mjesec = "3") {
        EXPECT_TRUE(pripremiPDVprijavu(rep, s.dm1, "Prijava Štampa d.o.o.", "(1,5)", mjesec, s.prompt));
        const auto folder = dataFolder() / "stampa_pdv_prijave_test";
        std::filesystem::create_directories(folder);
        const auto pdf = folder / (ime + ".pdf");
        EXPECT_TRUE(rep.napraviPdf(pdf)) << ::testing::PrintToString(s.prompt.messages);
        return tekstPdfa(pdf);
    }
};

// The line of the form that holds `natpis`.
std::string red(const std::string& tekst, const std::string& natpis) {
    // Returns the first line containing natpis, or an empty string, which callers treat as a
    // missing label.
    std::istringstream in(tekst);
    for (std::string l; std::getline(in, l);)
        if (l.find(natpis) != std::string::npos) return l;
    return {};
}

TEST_F(PdvPrijavaStampa, FieldsOfASmallMonthInTheirPlaces) {
    const std::string tekst = stampaj("mart");
    // With every setting present, the print leaves no message.
    EXPECT_TRUE(s.prompt.messages.empty()) << ::testing::PrintToString(s.prompt.messages);
    // The label of a line, and each field number on it followed by its amount.
    const struct {
        const char* natpis;
        std::vector<std::pair<const char*, const char*>> polja;
    } redovi[] = {
        {"Oporezive isporuke", {{"11", "1050,00"}, {"21", "400,00"}}},
        {"Vrijednost izvoza", {{"12", "300,00"}, {"22", "200,00"}}},
        {"Oslobođene isporuke", {{"13", "0,00"}, {"23", "50,00"}}},
        {"PDV na isporuke", {{"51", "178,50"}, {"41", "68,00"}}},
        {"PDV pri uvozu", {{"42", "34,00"}}},
        {"Naknada poljoprivrednicima", {{"43", "2,50"}}},
        {"Ukupni ulazni PDV", {{"61", "104,50"}}},
        {"Federacija BiH", {{"32", "0,00"}}},
        {"Republika Srpska", {{"33", "8,50"}}},
        {"Brčko Distrikt", {{"34", "0,00"}}},
    };
    // \b and one or more spaces pin each amount right after its field number. This way 11 is not
    // matched at the end of a longer number, and 1050,00 is not the start of a longer amount.
    for (const auto& r : redovi) {
        SCOPED_TRACE(r.natpis);
        const std::string linija = red(tekst, r.natpis);
        ASSERT_FALSE(linija.empty()) << tekst;
        for (const auto& [broj, iznos] : r.polja)
            EXPECT_TRUE(
                std::regex_search(linija, std::regex(std::string("\\b") + broj + " +" + iznos + "\\b")))
                << broj << " " << iznos << "\n"
                << linija;
    }
    // Field 71 stands on the line below its caption.
    EXPECT_TRUE(std::regex_search(tekst, std::regex(R"(\b71 +74,00\b)"))) << tekst;
    // The street and the place share the address line, so 4. Adresa is listed twice. The period
    // and due date have the same forms as in the keys test for March 2026.
    const struct {
        const char *natpis, *vrijednost;
    } zaglavlje[] = {
        {"1. PDV broj", "200000000001"},
        {"2. Porezni period", "2603"},
        {"3. Naziv", "Prijava Štampa d.o.o."},
        {"4. Adresa", "Titova 7"},
        {"4. Adresa", "71000 Sarajevo, BiH"},
        {"5. JIB", "4200000000001"},
        {"6. Rok za podnošenje", "10/04/26"},
        {"7. Period", "01/03/26 - 31/03/26"},
        {"Kontrolni broj", "K-55"},
    };
    for (const auto& z : zaglavlje)
        EXPECT_NE(red(tekst, z.natpis).find(z.vrijednost), std::string::npos) << z.natpis << "\n" << tekst;
    // With the JIB set, the hand-fill x boxes must not appear anywhere.
    EXPECT_EQ(tekst.find("xxxx"), std::string::npos);
}

// A street or place that is not written: the box stays empty, the user is told which, and the
// setting is still not written afterwards; the rest of the form prints.
TEST_F(PdvPrijavaStampa, MissingAddressIsLeftEmptyAndSaid) {
    // ostaje is cut from the address line after the label, and what is left must be spaces only.
    // With nullptr, the line holds the label alone.
    const struct {
        const char* ime;
        std::vector<const char*> prazni;
        const char* poruka;
        const char* ostaje; // what the address line still shows
    } slucajevi[] = {
        {"bez_ulice", {"ulica"}, "(ulica)", "71000 Sarajevo, BiH"},
        {"bez_mjesta", {"ostatakAdrese"}, "(mjesto)", "Titova 7"},
        {"bez_adrese", {"ulica", "ostatakAdrese"}, "(ulica i mjesto)", nullptr},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.ime);
        // Restores every setting, then deletes this case's settings directly in the table.
        SetUp();
        for (const char* id : c.prazni)
            s.dm1.konekcija().execute(std::string("delete from parametar where id='") + id + "'");
        s.prompt.messages.clear();
        const std::string tekst = stampaj(c.ime);
        // Exactly one message, naming the part that is missing.
        ASSERT_EQ(s.prompt.messages.size(), 1u) << ::testing::PrintToString(s.prompt.messages);
        EXPECT_NE(s.prompt.messages[0].find(std::string("Adresa firme nije upisana ") + c.poruka),
                  std::string::npos)
            << s.prompt.messages[0];
        const std::string adresa = red(tekst, "4. Adresa");
        ASSERT_FALSE(adresa.empty()) << tekst;
        std::string ostatak = std::regex_replace(adresa, std::regex("4\\. Adresa"), "");
        if (c.ostaje) ostatak = std::regex_replace(ostatak, std::regex(c.ostaje), "");
        EXPECT_TRUE(std::regex_match(ostatak, std::regex(" *"))) << adresa;
        // The setting is still absent after the print, so reading it gives an empty string.
        for (const char* id : c.prazni)
            EXPECT_EQ(s.dm1.getParam(id), "") << id << " was stored";
        // The rest of the form is unaffected: field 11 still reads 1050,00.
        EXPECT_TRUE(std::regex_search(red(tekst, "Oporezive isporuke"), std::regex(R"(\b11 +1050,00\b)")));
    }
}

// The JIB not written: the form shows thirteen x to be filled by hand; nothing is stored.
TEST_F(PdvPrijavaStampa, MissingJibShowsBoxesToFill) {
    s.dm1.konekcija().execute("delete from parametar where id='JIB_JMB'");
    const std::string tekst = stampaj("bez_jiba");
    // Thirteen x fill the JIB box.
    EXPECT_NE(red(tekst, "5. JIB").find("xxxxxxxxxxxxx"), std::string::npos) << tekst;
    EXPECT_EQ(s.dm1.getParam("JIB_JMB"), "");
}

TEST_F(PdvPrijavaStampa, MonthThatIsNoMonthPrintsNothing) {
    for (const char* mjesec : {"13", "0", "mart", ""}) {
        SCOPED_TRACE(mjesec);
        s.prompt.messages.clear();
        rep.Reload(1);
        EXPECT_FALSE(pripremiPDVprijavu(rep, s.dm1, "Prijava Štampa d.o.o.", "(1,5)", mjesec, s.prompt));
        ASSERT_EQ(s.prompt.messages.size(), 1u);
        // Each refusal names the allowed range 1 to 12.
        EXPECT_NE(s.prompt.messages[0].find("od 1 do 12"), std::string::npos);
    }
    s.prompt.messages.clear();
    // A valid month with the type list written without parentheses is refused with its own
    // message.
    EXPECT_FALSE(pripremiPDVprijavu(rep, s.dm1, "Prijava Štampa d.o.o.", "1,5", "3", s.prompt));
    ASSERT_EQ(s.prompt.messages.size(), 1u);
    EXPECT_NE(s.prompt.messages[0].find("nije izračunata"), std::string::npos) << s.prompt.messages[0];
}

// The dialog offers the stored report parameters and stores what was typed.
TEST_F(PdvPrijavaStampa, DialogKeepsTheReportParameters) {
    // A dialog built over the company's own sources, with a fixed working date and no search
    // callback.
    catalogue::DijalogPerioda dijalog(s.dm1.konekcija(), catalogue::izvoriDijaloga(s.dm1), 2026,
                                      Datum::izSql("2026-05-10"), true, {});
    pripremiDijalogPDVprijave(dijalog, s.dm1, 4);
    EXPECT_EQ(dijalog.vrijednost, "4");
    EXPECT_EQ(dijalog.naslovVrijednosti, "PDV prijava za mjesec");
    EXPECT_TRUE(dijalog.grupe.pdvPrijava);
    EXPECT_FALSE(dijalog.grupe.period);
    EXPECT_TRUE(dijalog.ispis.pdf());
    EXPECT_FALSE(dijalog.ispis.vrstaOmogucena()) << "no text printing";
    // The control number and the refund flag come from the settings SetUp wrote: K-55, and ne read
    // as false.
    EXPECT_EQ(dijalog.kontrolniBroj, "K-55");
    EXPECT_FALSE(dijalog.povratPDV);
    dijalog.regionalniCentar = "Banja Luka";
    dijalog.povratPDV = true;
    // snimiDijalogPDVprijave writes the region and the refund flag back as settings, with true
    // stored as da. The next print then marks the refund request with x.
    snimiDijalogPDVprijave(dijalog, s.dm1);
    EXPECT_EQ(s.dm1.getParam("PPDV_regCentar"), "Banja Luka");
    EXPECT_EQ(s.dm1.getParam("PPDV_povrat"), "da");
    EXPECT_NE(red(stampaj("povrat"), "Zahtjev za povrat").find(" x"), std::string::npos);
}

} // namespace
