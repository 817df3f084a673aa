/*
 * Tests the Tremol request text, the answer reader and whole receipts built from the shared
 * company data. Single values come first: how quantities, units and file names are written, how
 * customer texts are cleaned, cut and escaped, and how reports and cash movements look. The
 * receipt tests start from the `FiscalCompany` database `prodaja`. Each one takes a stored
 * document through `pripremiRacun`, `procitajTremolRacun` and `komandaRacuna` down to `bajtovi()`,
 * then compares the exact bytes, including every CR LF, with a fixture file or an inline string.
 */
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tremol/tremol_komanda.h"
#include "fiscal/tremol/tremol_odgovor.h"
#include "fiscal/tremol/tremol_racun.h"

#include <clocale>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using namespace velmora::fiscal;
using namespace velmora::fiscal::tremol;
using velmora::Datum;
using velmora::fiscal::testing::FiscalCompany;

// Opens the file in binary mode so the CR LF line ends reach the comparison unchanged. When the
// file is missing, the expectation fails and the empty string that comes back makes the byte
// comparison fail too, with a readable diff.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VELMORA_FISCAL_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every request begins with this declaration, closed by CR LF, so the expected texts below are
// written as this head plus the body.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";

TEST(TremolRequest, QuantitiesUnitsAndFileNames) {
    // Positive quantities keep four digits and round the last one (9.9994 gives "9.999", 123.46
    // gives "123.5", 1234 gives "1234"). Negative quantities keep three decimals whatever their
    // size (-12.5 gives "-12.500").
    const std::pair<double, const char*> quantities[] = {
        {1, "1.000"},      {9.9994, "9.999"}, {12.5, "12.50"}, {99.994, "99.99"},
        {123.46, "123.5"}, {1234, "1234"},    {-1, "-1.000"},  {-12.5, "-12.500"}};
    for (auto [q, text] : quantities)
        EXPECT_EQ(tremolKolicina(q), text) << q;
    // Unit names match without regard to case ("KG" gives 03, "M2" gives 07). An empty or unknown
    // name, such as "m4", falls back to "01", the same code as "kom".
    const std::pair<const char*, const char*> units[] = {
        {"", "01"},  {"kom", "01"}, {"g", "02"},  {"KG", "03"}, {"t", "04"},
        {"l", "05"}, {"m", "06"},   {"M2", "07"}, {"m3", "08"}, {"m4", "01"}};
    for (auto [unit, code] : units)
        EXPECT_EQ(jedinicaMjere(unit), code) << unit;
    // Non-digits are dropped, and the rest is padded or cut to eight digits. "12/3\4" becomes 1234
    // and then "00001234.xml"; "1234567890" keeps its last eight digits, "34567890".
    const std::pair<const char*, const char*> names[] = {{"57", "00000057.xml"},
                                                         {"0", "00000000.xml"},
                                                         {"12/3\\4", "00001234.xml"},
                                                         {"1234567890", "34567890.xml"}};
    for (auto [number, name] : names)
        EXPECT_EQ(imeZahtjeva(number), name) << number;
    // The answer file takes the same eight-digit stem as the request, with ".out" in place of
    // ".xml".
    EXPECT_EQ(imeOdgovora("57"), "00000057.out");
}

// Customer name, address and city and the item description are cleaned: quote, ampersand, angle
// brackets, slash and apostrophe become spaces, and trailing spaces go. They are also cut by
// characters, not bytes, so "Šimić   sinovi d.o" is 18 characters even though Š and ć are
// multi-byte. Operator, customer ID, payment type and additional lines are not cleaned; they are
// only escaped as XML entities.
TEST(TremolRequest, CustomerTextsAreCleanedCutAndEveryValueEscaped) {
    TremolKomanda k;
    k.komanda = "Receipt";
    k.operater = "J1;a\"<&";
    k.kupacId = "12\"3";
    k.kupacNaziv = "Šimić & sinovi d.o.o. Sarajevo";
    k.kupacAdresa = "A/B 'x'            ";
    k.kupacGrad = "Grad<>";
    k.placanja.push_back({"Kartica\"&", 10});
    k.dodatneLinije.push_back("Broj povrata:R-1/26 <\"&'>");
    TremolStavka s;
    s.opis = "12-Hljeb \"bijeli\" & <crni> dugi";
    s.kolicina = 1;
    s.cijena = 2.5;
    s.pdvInfo = "2";
    k.stavke.push_back(s);
    EXPECT_EQ(
        k.bajtovi(),
        kHead +
            "<TremolFpServer Command=\"Receipt\" Operator=\"J1;a&quot;&lt;&amp;\" CompanyID=\"12&quot;3\" "
            "CompanyName=\"Šimić   sinovi d.o\" CompanyAddress=\"A B  x\" CompanyCity=\"Grad\">\r\n"
            "<Item Description=\"12-Hljeb  bijeli\" Quantity=\"1.000\" Price=\"2.50\" VatInfo=\"2\"/>\r\n"
            "<Payment Type=\"Kartica&quot;&amp;\" Amount=\"10.00\" />\r\n"
            "<AdditionalLine Message=\"Broj povrata:R-1/26 &lt;&quot;&amp;&apos;&gt;\" />\r\n"
            "</TremolFpServer>\r\n");
}

// Reports are a single self-closing root element. A cash amount picks the command by its sign and
// writes the absolute value: 117 is CashIn 117.00, while -20.5 is CashOut 20.50.
TEST(TremolRequest, ReportsAndCashMovements) {
    const std::pair<TremolKomanda, std::string> cases[] = {
        {komandaDnevnogIzvjestaja(), "<TremolFpServer Command=\"Report\" Type=\"DailyZ\" />\r\n"},
        {komandaPresjekaStanja(), "<TremolFpServer Command=\"Report\" Type=\"DailyX\" />\r\n"},
        {komandaPeriodicnogIzvjestaja(Datum{2024, 3, 1}, Datum{2024, 3, 31}),
         "<TremolFpServer Command=\"Report\" Type=\"Date\" Start=\"2024-03-01\" End=\"2024-03-31\" />\r\n"},
        {komandaGotovine(117), "<TremolFpServer Command=\"CashIn\">\r\n<Cash Amount=\"117.00\" />\r\n"
                               "</TremolFpServer>\r\n"},
        {komandaGotovine(-20.5), "<TremolFpServer Command=\"CashOut\">\r\n<Cash Amount=\"20.50\" />\r\n"
                                 "</TremolFpServer>\r\n"},
    };
    for (const auto& [k, expected] : cases)
        EXPECT_EQ(k.bajtovi(), kHead + expected) << expected;
}

// The old locale is saved and restored before the checks, so a failing expectation never leaves
// the process under a comma locale for later tests. The skip comes last so that the checks made
// under the C locale still count when bs_BA is absent.
TEST(TremolRequest, NumbersKeepThePointUnderACommaLocale) {
    std::string saved = std::setlocale(LC_ALL, nullptr);
    bool installed = std::setlocale(LC_ALL, "bs_BA.UTF-8") != nullptr;
    std::string cash = komandaGotovine(1234.5).bajtovi();
    std::string quantity = tremolKolicina(12.5);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_NE(cash.find("Amount=\"1234.50\""), std::string::npos);
    EXPECT_EQ(quantity, "12.50");
    if (!installed) GTEST_SKIP() << "bs_BA.UTF-8 is not installed; checked under the C locale only";
}

// A read answer needs a complete document whose root is TremolFpServerOutput and that carries an
// ErrorCode attribute. A device error is read but is no success. The receipt number is filled only
// on success.
TEST(TremolAnswer, OnlyAWholeAnswerWithErrorCodeZeroIsASuccess) {
    struct Case {
        const char* name;
        std::string bytes;
        bool read, success;
        const char* receipt;
    } cases[] = {
        {"success",
         "<?xml version=\"1.0\"?>\r\n<TremolFpServerOutput ErrorCode=\"0\" ErrorOPOS=\"0\">\r\n"
         "<Output ReceiptNumber=\"15\" />\r\n</TremolFpServerOutput>\r\n",
         true, true, "15"},
        {"device error",
         "<TremolFpServerOutput ErrorCode=\"12\" ErrorOPOS=\"111\" ErrorMessage=\"Nema papira\"/>", true,
         false, ""},
        {"cut off",
         "<TremolFpServerOutput ErrorCode=\"0\" ErrorOPOS=\"0\">\r\n<Output ReceiptNumber=\"15\" />\r\n",
         false, false, ""},
        {"empty", "", false, false, ""},
        {"another document", "<KasaOdgovor/>", false, false, ""},
        {"no error code", "<TremolFpServerOutput/>", false, false, ""},
    };
    for (const Case& c : cases) {
        TremolOdgovor o = procitajTremolOdgovor(c.bytes);
        EXPECT_EQ(o.procitan(), c.read) << c.name;
        EXPECT_EQ(o.uspjeh(), c.success) << c.name;
        EXPECT_EQ(o.brojRacuna, c.receipt) << c.name;
    }
}

// Prepares the stored document and reads it as a Tremol receipt. If preparation fails, `value_or`
// hands on an empty receipt so the test can go on and report the failure.
class TremolReceipt : public FiscalCompany {
  protected:
    TremolRacun receipt(int id) {
        PripremaRacuna p = pripremiRacun(*prodaja, id, {});
        EXPECT_TRUE(p.racun) << p.poruka;
        return procitajTremolRacun(*prodaja, p.racun.value_or(FiskalniRacun{}));
    }
};

// `operaterTremol("3", "ab")` supplies the Operator attribute; the whole request must equal the
// hand-written fixture byte for byte.
TEST_F(TremolReceipt, SaleOfAThreeItemInvoiceMatchesTheHandWrittenFile) {
    invoice1234();
    TremolRacun r = receipt(1234);
    EXPECT_TRUE(r.kupacPronadjen);
    EXPECT_EQ(komandaRacuna(r, operaterTremol("3", "ab")).bajtovi(), fixture("00001234.xml"));
}

// An empty operator string is passed here, and the result must still match the refund fixture
// exactly.
TEST_F(TremolReceipt, RefundOfAComplaintMatchesTheHandWrittenFile) {
    complaint1235();
    EXPECT_EQ(komandaRacuna(receipt(1235), "").bajtovi(), fixture("00001235.xml"));
}

// Without a customer the receipt is itemised, each line with what the customer pays: the
// receipt's total is the document's article total.
TEST_F(TremolReceipt, ItemisedReceiptCarriesThePriceTheCustomerPays) {
    // Partner 99 is not found as a customer, which makes the receipt itemised. The stored total of
    // 82.60 equals 31.59 + 25.00 + 26.01 and becomes the single cash payment.
    prodaja->execute("insert into dokument(id,vdokid,partnerid,placanjeid,datum,extbrojdok,uiznos,fracbr) "
                     "values(1400,1,99,1,'2026-03-02','14/26',82.60,0)");
    // 3 x 10.00 less 10 % plus VAT: 31.59; 2 x 12.50 at 0 %; 3 x 8.67 (the last cent does not divide).
    prodaja->execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,popust,iznos) values "
                     "(1400,1,3,10,3,31.59),(1400,3,2,12.5,0,25.00),(1400,2,3,7.41,0,26.01)");
    // Each line's unit price is its amount divided by its quantity: 31.59 / 3 = 10.53, 25.00 / 2 =
    // 12.50 and 26.01 / 3 = 8.67. The 0 % line carries VatInfo 4, and the article sold by the
    // litre carries UnitName 05.
    TremolRacun r = receipt(1400);
    EXPECT_FALSE(r.kupacPronadjen);
    std::string b = komandaRacuna(r, "").bajtovi();
    EXPECT_EQ(b, kHead + "<TremolFpServer Command=\"Receipt\">\r\n"
                         "<Item Description=\"1-Hljeb\" Quantity=\"3.000\" Price=\"10.53\" VatInfo=\"2\" "
                         "Department=\"1\" UnitName=\"01\"/>\r\n"
                         "<Item Description=\"3-Knjiga\" Quantity=\"2.000\" Price=\"12.50\" VatInfo=\"4\" "
                         "Department=\"1\" UnitName=\"01\"/>\r\n"
                         "<Item Description=\"2-Mlijeko\" Quantity=\"3.000\" Price=\"8.67\" VatInfo=\"2\" "
                         "Department=\"1\" UnitName=\"05\"/>\r\n"
                         "<Payment Type=\"Gotovina\" Amount=\"82.60\" />\r\n"
                         "<AdditionalLine Message=\"Broj racuna: 1400\" />\r\n</TremolFpServer>\r\n");
    // A line whose amount does not divide by its quantity goes as one piece.
    prodaja->execute("update artdok set iznos = 26.00 where dokumentid = 1400 and artikalid = 2");
    // 26.00 / 3 is 8.666…, which is not a whole cent, so the line goes as quantity 1.000 at a
    // price of 26.00 to keep the total exact.
    b = komandaRacuna(receipt(1400), "").bajtovi();
    EXPECT_NE(b.find("<Item Description=\"2-Mlijeko\" Quantity=\"1.000\" Price=\"26.00\""), std::string::npos)
        << b;
}

// A missing parameter reads as "in the VAT system", and reading it must not insert the row. The
// value 'NE' turns VatInfo 2 into VatInfo 1. The row is deleted again before the checks so the
// fixture data is left as it was.
TEST_F(TremolReceipt, NotVatRegisteredIsReadWithoutWritingTheSetting) {
    invoice1234();
    prodaja->execute("delete from parametar where id = 'firma_uPDVsistemu'");
    EXPECT_TRUE(receipt(1234).uPDVsistemu);
    EXPECT_TRUE(prodaja->query("select * from parametar where id = 'firma_uPDVsistemu'").empty());
    prodaja->execute("insert into parametar(id,value) values('firma_uPDVsistemu','NE')");
    std::string b = komandaRacuna(receipt(1234), "").bajtovi();
    prodaja->execute("delete from parametar where id = 'firma_uPDVsistemu'");
    EXPECT_EQ(b.find("VatInfo=\"2\""), std::string::npos) << b;
    EXPECT_NE(b.find("Price=\"140.40\" VatInfo=\"1\""), std::string::npos) << b;
}

} // namespace
