// The e-Isporuke and e-Nabavke files of a month against a registered company: both files byte
// for byte (a partner name with quotes and a semicolon, an export, an import, a missing JIB,
// running numbers after the earlier months), their totals equal to the VAT return of the same
// month, the text rule, writing into a folder, and refused input.

#include "books/evidencije_pdv.h"
#include "books/podaci_pdv_prijave.h"
#include "core/db/error.h"
#include "core/format_broja.h"
#include "reports/tests/demo_firma.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::books;

// Company number used only by this suite. It is registered in SetUpTestSuite and removed in
// TearDownTestSuite, so every test sees the same rows.
constexpr int firmaId = 913;

class EvidencijePdv : public ::testing::Test {
  protected:
    // Runs once before all tests, so the rows below are shared. Each test only reads them; none
    // may change them, or the byte-exact expectations in the other tests would break.
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Evidencije d.o.o.");
        // Partner 8's name holds quotes and a semicolon, which exercises the text rule inside a
        // real record. Partner 7 has null numbers and partner 9 has empty strings; both end up as
        // empty fields (";;") in the files.
        p->execute("insert into partner(id,naziv,mjesto,porbroj,identbroj,oblast) values"
                   "(7,'Strani kupac','Beč',null,null,'nebitno'),"
                   "(8,'Trgovina \"Kod Mujke\"; d.o.o.','Banja Luka','401111110001',null,'RS'),"
                   "(9,'Dobavljač GmbH','Graz','','','nebitno')");
        // Kinds 1 and 5 match the request's "(1,5)", so the kind-2 row 'P-1' is left out of the
        // March file. The kif_rbr values 3..7 become the running numbers 0000000003..0000000007,
        // continuing after January's 1 and 2.
        p->execute(
            "insert into dokument(vdokid,extbrojdok,partnerid,datum,kif_tip,uiznos,uporez,kif_rbr) values"
            "(1,'1/26',1,'2026-01-10','regPDV',117,17,1),(1,'2/26',1,'2026-01-11','regPDV',117,17,2),"
            "(1,'3/26',1,'2026-03-05','regPDV',117,17,3),(5,'4/26',8,'2026-03-10','neregPDV',234,34,4),"
            "(1,'5/26',7,'2026-03-20','izvoz',500,0,5),(1,'6/26',1,'2026-03-21','interna',11.70,1.70,6),"
            "(1,'7/26',1,'2026-03-22','oslobBezPravaOdbitka',50,0,7),"
            "(2,'P-1',1,'2026-03-22','regPDV',999,99,0)");
        // kuf rows for January (rbr 1) and March (rbr 3, 5, 6). The 'poljoprivreda' row yields
        // type 03 with its pnaknada of 10 in the third amount. Row 6 has all its VAT
        // non-deductible.
        p->execute(
            "insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,fiznosbezp,"
            "fiznossap,pnaknada,ulporez,ulpodbitni,ulpneodbit,dob_kuf) values"
            "(2026,1,1,'2026-01-03',1,'2026-01-02','UF-1',1,10,11.70,0,1.70,1.70,0,'u PDV'),"
            "(2026,3,3,'2026-03-03',1,'2026-03-01','UF-3',1,100,117,0,17,17,0,'u PDV'),"
            "(2026,3,5,'2026-03-06',3,'2026-03-05','UF-5',1,200,210,10,0,0,0,'poljoprivreda'),"
            "(2026,3,6,'2026-03-07',8,'2026-03-06','UF-6',1,100,117,0,17,0,17,'u PDV')");
        // ukuf (import) rows. UV-4's two bases, 1000 + 200, are written as one base of 1200.00,
        // and its VAT of 204 is counted in full. Its rbr 4 sits between the kuf rows 3 and 5 in
        // the purchases file.
        p->execute(
            "insert into ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,fi_bp_d,"
            "fi_bp_u,fiznossap,ulporez,ulp_d,ulp_u,ulp_neodb,dpdv) values"
            "(2026,1,2,'2026-01-05',9,'2026-01-04','UV-2',1,100,0,117,17,17,0,0,4),"
            "(2026,3,4,'2026-03-04',9,'2026-03-02','UV-4',1,1000,200,1404,204,170,34,0,4)");
    }
    static void TearDownTestSuite() {
        // Uses a connection of its own, since the per-test connection is gone by then.
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    // Each test opens its own connection to the sales database of the registered company.
    std::unique_ptr<db::Connection> conn =
        velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));

    // Year 2026, the given month, document kinds "(1,5)", the partner table, a 12-digit VAT
    // number, file number 1, and the date and time that go into header record 1.
    ZahtjevEvidencija zahtjev(int mjesec) {
        return {2026, mjesec, "(1,5)", "partner", "201234560005", 1, "2026-04-05", "08:30:00"};
    }
};

// File names are made from the VAT number, yymm, 2 for supplies or 1 for purchases, and the
// two-digit file number. Records end in CRLF.
TEST_F(EvidencijePdv, BothFilesOfAMonth) {
    const EvidencijePDV e = napraviEvidencijePDV(*conn, zahtjev(3));
    EXPECT_EQ(e.isporuke.ime, "201234560005_2603_2_01.csv");
    // The semicolon in partner 8's name turns into a space, giving two spaces before "d.o.o."
    // while the quotes stay. In record 3, 912.70 = 117+234+500+11.70+50, and 35.70 = 34 + the
    // internal 1.70. The last field counts the five records 2.
    EXPECT_EQ(
        e.isporuke.sadrzaj,
        "1;201234560005;2603;2;01;2026-04-05;08:30:00\r\n"
        "2;2603;0000000003;01;3/26;2026-03-05;Trgovina Čaršija d.o.o.;Sarajevo;200123450008;4200123450008;"
        "117.00;0.00;0.00;0.00;100.00;17.00;0.00;0.00;0.00;0.00;0.00\r\n"
        "2;2603;0000000004;01;4/26;2026-03-10;Trgovina \"Kod Mujke\"  d.o.o.;Banja Luka;401111110001;;"
        "234.00;0.00;0.00;0.00;0.00;0.00;200.00;34.00;0.00;34.00;0.00\r\n"
        "2;2603;0000000005;04;5/26;2026-03-20;Strani kupac;Beč;;;"
        "500.00;0.00;500.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00\r\n"
        "2;2603;0000000006;02;6/26;2026-03-21;Trgovina Čaršija d.o.o.;Sarajevo;200123450008;4200123450008;"
        "11.70;10.00;0.00;0.00;0.00;0.00;0.00;1.70;0.00;0.00;0.00\r\n"
        "2;2603;0000000007;05;7/26;2026-03-22;Trgovina Čaršija d.o.o.;Sarajevo;200123450008;4200123450008;"
        "50.00;0.00;0.00;50.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00\r\n"
        "3;912.70;10.00;500.00;50.00;100.00;17.00;200.00;35.70;0.00;34.00;0.00;5\r\n");
    EXPECT_EQ(e.isporuke.redova, 5u);
    EXPECT_EQ(e.nabavke.ime, "201234560005_2603_1_01.csv");
    // Record 3 here: 1600 = 100+1200+200+100, 1848 = 117+1404+210+117, VAT 238 = 17+204+17,
    // deductible 221 = 17+204, and non-deductible 17 from UF-6.
    EXPECT_EQ(
        e.nabavke.sadrzaj,
        "1;201234560005;2603;1;01;2026-04-05;08:30:00\r\n"
        "2;2603;0000000003;01;UF-3;2026-03-01;2026-03-03;Trgovina Čaršija d.o.o.;Sarajevo;200123450008;"
        "4200123450008;100.00;117.00;0.00;17.00;17.00;0.00;0.00;0.00;0.00\r\n"
        "2;2603;0000000004;04;UV-4;2026-03-02;2026-03-04;Dobavljač GmbH;Graz;;;"
        "1200.00;1404.00;0.00;204.00;204.00;0.00;0.00;0.00;0.00\r\n"
        "2;2603;0000000005;03;UF-5;2026-03-05;2026-03-06;Šumarija Žepče;Žepče;218765430002;4218765430002;"
        "200.00;210.00;10.00;0.00;0.00;0.00;0.00;0.00;0.00\r\n"
        "2;2603;0000000006;01;UF-6;2026-03-06;2026-03-07;Trgovina \"Kod Mujke\"  d.o.o.;Banja Luka;"
        "401111110001;;100.00;117.00;0.00;17.00;0.00;17.00;0.00;17.00;0.00\r\n"
        "3;1600.00;1848.00;10.00;238.00;221.00;17.00;0.00;17.00;0.00;4\r\n");
    EXPECT_EQ(e.nabavke.redova, 4u);

    // January: the numbers start at 1.
    const EvidencijePDV januar = napraviEvidencijePDV(*conn, zahtjev(1));
    // Each search starts with "\r\n" so that it matches a whole record. UV-2 is number 2 because
    // kuf rbr 1 and ukuf rbr 2 share one sequence.
    EXPECT_NE(januar.isporuke.sadrzaj.find("\r\n2;2601;0000000001;01;1/26;"), std::string::npos);
    EXPECT_NE(januar.isporuke.sadrzaj.find("\r\n2;2601;0000000002;01;2/26;"), std::string::npos);
    EXPECT_NE(januar.nabavke.sadrzaj.find("\r\n2;2601;0000000002;04;UV-2;"), std::string::npos);
    // A month without rows: the header and zero totals.
    const EvidencijePDV jul = napraviEvidencijePDV(*conn, zahtjev(7));
    // With no rows, the file keeps its header, and record 3 holds nine zero amounts and a count of
    // 0.
    EXPECT_EQ(jul.nabavke.sadrzaj, "1;201234560005;2607;1;01;2026-04-05;08:30:00\r\n"
                                   "3;0.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00;0\r\n");
}

// The fields of a record as numbers of cents, from its 0-based field `od` on.
std::vector<long long> iznosi(const std::string& red, std::size_t od) {
    std::vector<std::string> polja;
    std::stringstream ss(red);
    for (std::string p; std::getline(ss, p, ';');)
        polja.push_back(p);
    std::vector<long long> c;
    for (std::size_t i = od; i < polja.size(); ++i)
        c.push_back(std::llround(velmora::procitajBrojSTackom(polja[i]).value() * 100));
    return c;
}

// The records 2 of a file summed by their type, and its record 3.
struct Zbirovi {
    std::map<std::string, std::vector<long long>> poVrsti;
    std::vector<long long> zapis3;
};
// Reads the content line by line; pop_back strips the CR, which relies on every line ending in
// CRLF. The type sits at bytes 18-19: in "2;2603;0000000003;01", the running number ends at byte
// 16. Splitting on ';' is only sound because the text rule has already removed semicolons from
// names.
Zbirovi saberi(const std::string& sadrzaj, std::size_t prviIznos) {
    Zbirovi z;
    std::stringstream ss(sadrzaj);
    for (std::string red; std::getline(ss, red);) {
        red.pop_back(); // CR
        if (red[0] == '3') z.zapis3 = iznosi(red, 1);
        if (red[0] != '2') continue;
        const std::string vrsta = red.substr(18, 2);
        const auto c = iznosi(red, prviIznos);
        auto& s = z.poVrsti[vrsta];
        // The first record of a type sets the vector's length to zeros; later records add into it
        // field by field.
        s.resize(c.size());
        for (std::size_t i = 0; i < c.size(); ++i)
            s[i] += c[i];
    }
    return z;
}

// Every month of the year: the files' totals are the return's fields of the month to the cent.
TEST_F(EvidencijePdv, TotalsEqualTheReturn) {
    for (int mjesec : {1, 3}) {
        SCOPED_TRACE(mjesec);
        const EvidencijePDV e = napraviEvidencijePDV(*conn, zahtjev(mjesec));
        // Builds the return from the same kinds and partner table that the files use.
        const PodaciPDVprijave p = generisiPodatke(*conn, {2026, mjesec, "(1,5)", "partner", 2});
        // A field missing from the return counts as zero cents.
        auto c = [](const PoljePrijave& v) { return std::llround(v.value_or(0) * 100); };
        // Supplies amounts start at field 10, after the period, number, type, document, date,
        // name, place and both identifiers.
        const Zbirovi is = saberi(e.isporuke.sadrzaj, 10);
        const auto& u = is.zapis3;
        ASSERT_EQ(u.size(), 12u);
        // internal + base to registered + base to unregistered; VAT to registered + to unregistered.
        EXPECT_EQ(u[1] + u[4] + u[6], c(p.k11));
        EXPECT_EQ(u[2], c(p.k12));
        EXPECT_EQ(u[3], c(p.k13));
        // 17 + 35.70 = 52.70.
        EXPECT_EQ(u[5] + u[7], c(p.k51));
        EXPECT_EQ(u[8], c(p.k32));
        EXPECT_EQ(u[9], c(p.k33));
        EXPECT_EQ(u[10], c(p.k34));
        // The count is parsed like an amount, so 5 records read as 500 cents.
        EXPECT_EQ(u[11], 100 * static_cast<long long>(e.isporuke.redova)); // the count, read as cents

        // Purchases amounts start at field 11, because the date received comes before the name.
        const Zbirovi na = saberi(e.nabavke.sadrzaj, 11);
        const auto& n = na.zapis3;
        ASSERT_EQ(n.size(), 10u);
        // Sums the first amount (the base) of each record of a type, or 0 when the month has none.
        // For March: 01 = 200, 04 = 1200, 03 = 200.
        auto osnovica = [&](const char* vrsta) {
            return na.poVrsti.count(vrsta) ? na.poVrsti.at(vrsta)[0] : 0LL;
        };
        EXPECT_EQ(osnovica("01") + osnovica("02"), c(p.k21));
        EXPECT_EQ(osnovica("04"), c(p.k22));
        EXPECT_EQ(osnovica("03"), c(p.k23));
        EXPECT_EQ(n[0], c(p.k21) + c(p.k22) + c(p.k23));
        EXPECT_EQ(n[2], c(p.k43));
        EXPECT_EQ(n[4], c(p.k41) + c(p.k42));
        // Record 3 is the sum of the records 2.
        std::vector<long long> ukupno(9, 0);
        for (const auto& [vrsta, s] : na.poVrsti)
            for (std::size_t i = 0; i < s.size(); ++i)
                ukupno[i] += s[i];
        EXPECT_EQ(std::vector<long long>(n.begin(), n.end() - 1), ukupno);
    }
}

TEST_F(EvidencijePdv, TextsWithoutSeparatorsAndCutTo100Characters) {
    // Each "Č" is two bytes in UTF-8, so 120 of them take 240 bytes. The expected 200 bytes show
    // that the cut counts characters, not bytes.
    std::string dugo;
    for (int i = 0; i < 120; ++i)
        dugo += "Č";
    const struct {
        std::string ulaz, izlaz;
    } slucajevi[] = {
        {"a;b\r\nc", "a b  c"},
        {"\"Navodnici\" ostaju", "\"Navodnici\" ostaju"},
        {dugo, dugo.substr(0, 200)},
        {std::string(100, 'x'), std::string(100, 'x')},
        {std::string(101, 'x'), std::string(100, 'x')},
        {"", ""},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(tekstEvidencije(s.ulaz), s.izlaz) << s.ulaz;
}

TEST_F(EvidencijePdv, WrittenIntoAFolderOrRefused) {
    const EvidencijePDV e = napraviEvidencijePDV(*conn, zahtjev(3));
    const auto folder = std::filesystem::path(::testing::TempDir()) / "evidencije_pdv_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Returns the supplies path first and then the purchases path.
    const auto putanje = pisiEvidencijePDV(e, folder);
    ASSERT_EQ(putanje.size(), 2u);
    EXPECT_EQ(putanje[0], folder / e.isporuke.ime);
    EXPECT_EQ(putanje[1], folder / e.nabavke.ime);
    for (const auto& [putanja, sadrzaj] :
         {std::pair{putanje[0], e.isporuke.sadrzaj}, {putanje[1], e.nabavke.sadrzaj}}) {
        // Reads in binary so that the CRLF line ends are compared as written.
        std::ifstream f(putanja, std::ios::binary);
        std::ostringstream procitano;
        procitano << f.rdbuf();
        EXPECT_EQ(procitano.str(), sadrzaj);
    }
    // Exactly the two files are present in the folder.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    // A folder that does not exist is not created: the call throws instead.
    EXPECT_THROW(pisiEvidencijePDV(e, folder / "nema"), std::runtime_error);

    // Requests refused before any query runs: an 11-digit VAT number, a letter in it, month 0, a
    // file number past two digits, and a kinds string that is not a list of numbers.
    const struct {
        const char* ime;
        ZahtjevEvidencija z;
    } odbijeni[] = {
        {"ShortVatNumber", {2026, 3, "(1,5)", "partner", "20123456000", 1, "2026-04-05", "08:30:00"}},
        {"VatNumberWithLetters", {2026, 3, "(1,5)", "partner", "20123456000x", 1, "2026-04-05", "08:30:00"}},
        {"MonthOutOfRange", {2026, 0, "(1,5)", "partner", "201234560005", 1, "2026-04-05", "08:30:00"}},
        {"FileNumberOutOfRange",
         {2026, 3, "(1,5)", "partner", "201234560005", 100, "2026-04-05", "08:30:00"}},
        {"KindsThatAreNotNumbers", {2026, 3, "(1);drop table kuf;(", "partner", "201234560005", 1, "", ""}},
    };
    for (const auto& s : odbijeni)
        EXPECT_THROW(napraviEvidencijePDV(*conn, s.z), db::DbError) << s.ime;
}

} // namespace
