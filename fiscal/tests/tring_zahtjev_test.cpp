/*
 * Checks the Tring request builders byte for byte. Receipt requests built from fixture documents
 * are compared with stored XML files. Deposit, operator login and report requests are compared
 * with inline XML framed by the XML declaration and a trailing CRLF. The last test fixes how
 * numbers are formatted under a decimal-comma locale.
 */
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tring/tring_zahtjev.h"

#include <clocale>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using namespace velmora::fiscal;
using namespace velmora::fiscal::tring;
using velmora::Datum;
using velmora::fiscal::testing::FiscalCompany;

// Reads in binary so CRLF line ends and Windows-1250 bytes reach the comparison unchanged; a
// missing file fails the test and yields an empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VELMORA_FISCAL_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each request begins with this declaration and a CRLF; the table test frames every expected
// document with it.
const std::string kKorijen = R"(<?xml version="1.0" encoding="utf-8"?>)"
                             "\r\n";
// The namespace attributes that each root element carries, inserted right after the element name.
const std::string kNs =
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

using TringRequest = FiscalCompany;

TEST_F(TringRequest, SaleOfAThreeItemInvoiceMatchesTheHandWrittenFile) {
    invoice1234();
    PripremaRacuna p = pripremiRacun(*prodaja, 1234, {});
    ASSERT_TRUE(p.racun) << p.poruka;
    TringZahtjev z = zahtjevRacuna(*p.racun);
    EXPECT_EQ(z.datoteka, "stampatifiskalniracun.xml");
    EXPECT_EQ(z.brojZahtjeva, "1234");
    // The whole file is compared, so encoding, line ends and element order must all match.
    EXPECT_EQ(z.bajtovi, fixture("stampatifiskalniracun_1234.xml"));
    // "Š" is one Windows-1250 byte.
    EXPECT_NE(z.bajtovi.find("\x8Aimi\xE6 &amp; sinovi"), std::string::npos);
}

TEST_F(TringRequest, RefundOfAComplaintMatchesTheHandWrittenFile) {
    complaint1235();
    PripremaRacuna p = pripremiRacun(*prodaja, 1235, {});
    ASSERT_TRUE(p.racun) << p.poruka;
    TringZahtjev z = zahtjevRacuna(*p.racun);
    EXPECT_EQ(z.datoteka, "StampatiReklamiraniRacun.xml");
    EXPECT_EQ(z.bajtovi, fixture("StampatiReklamiraniRacun_1235.xml"));
}

TEST_F(TringRequest, PaymentWithoutACashRegisterCodeLeavesAnEmptyPaymentList) {
    document(1300, 1, 1, 9, "13/26", 0, {{1, 10.00}});
    PripremaRacuna p = pripremiRacun(*prodaja, 1300, {});
    ASSERT_TRUE(p.racun) << p.poruka;
    std::string bajtovi = zahtjevRacuna(*p.racun).bajtovi;
    // Without a cash register code, the payment list is written as the empty element between the
    // items and the note.
    EXPECT_NE(bajtovi.find("</StavkeRacuna><VrstePlacanja/><Napomena>Broj fakture:13/26</Napomena>"),
              std::string::npos)
        << bajtovi;
}

// Each row pairs a built request with its expected file name and root document. A deposit of -117
// expects Iznos 117.00, with the sign dropped. The argument 50 expects request numbers 500, 750
// and 1000 from the daily, state and periodic report builders. The periodic range runs from
// 00:00:00 on its first day to 23:59:59 on its last.
TEST(TringRequests, DepositLoginAndReportsAreWrittenByteForByte) {
    struct Slucaj {
        TringZahtjev zahtjev;
        const char* datoteka;
        std::string dokument;
    } slucajevi[] = {
        {zahtjevUnosaNovca(-117), "unosnovca.xml",
         "<RacunZahtjev" + kNs +
             "><BrojZahtjeva>0</BrojZahtjeva><VrstaZahtjeva>7</VrstaZahtjeva><NoviObjekat><Oznaka>Gotovina</"
             "Oznaka>"
             "<Iznos>117.00</Iznos></NoviObjekat></RacunZahtjev>"},
        {zahtjevPrijaveOperatora("3", "tajna"), "inicijalizacija.xml",
         "<Operator" + kNs + "><BrojOperatora>3</BrojOperatora><Lozinka>tajna</Lozinka></Operator>"},
        {zahtjevDnevnogIzvjestaja(50), "StampatiDnevniIzvjestaj.xml",
         "<Zahtjev" + kNs + "><BrojZahtjeva>500</BrojZahtjeva><VrstaZahtjeva>4</VrstaZahtjeva></Zahtjev>"},
        {zahtjevPresjekaStanja(50), "StampatiPresjekStanja.xml",
         "<Zahtjev" + kNs + "><BrojZahtjeva>750</BrojZahtjeva><VrstaZahtjeva>3</VrstaZahtjeva></Zahtjev>"},
        {zahtjevPeriodicnogIzvjestaja(50, Datum{2024, 3, 1}, Datum{2024, 3, 31}),
         "StampatiPeriodicniIzvjestaj.xml",
         "<Zahtjev" + kNs +
             "><BrojZahtjeva>1000</BrojZahtjeva><VrstaZahtjeva>5</VrstaZahtjeva><Parametri><Parametar><Naziv>"
             "odDatuma</Naziv><Vrijednost>01.03.2024 "
             "00:00:00</Vrijednost></Parametar><Parametar><Naziv>doDatuma"
             "</Naziv><Vrijednost>31.03.2024 23:59:59</Vrijednost></Parametar></Parametri></Zahtjev>"},
    };
    for (const Slucaj& s : slucajevi) {
        EXPECT_EQ(s.zahtjev.datoteka, s.datoteka);
        EXPECT_EQ(s.zahtjev.bajtovi, kKorijen + s.dokument + "\r\n") << s.datoteka;
    }
}

TEST(TringRequests, NumbersUseAPointUnderACommaLocale) {
    // setlocale returns a string that the next call may overwrite, so the name is copied before
    // switching.
    const char* prije = std::setlocale(LC_ALL, nullptr);
    std::string sacuvan = prije ? prije : "C";
    // If the comma locale is missing, the checks still run under the current locale, and the test
    // is skipped only afterwards.
    bool imaLokal = std::setlocale(LC_ALL, "bs_BA.UTF-8") != nullptr;
    EXPECT_EQ(tringBroj(1234.5, 2), "1234.50");
    // A tiny negative amount must come out as 0.00, not -0.00.
    EXPECT_EQ(tringBroj(-0.001, 2), "0.00");
    // Together with the next line, this pins the rounding: 2.675 gives 2.68, while 1.005 stays
    // 1.00.
    EXPECT_EQ(tringBroj(2.675, 2), "2.68");
    EXPECT_EQ(tringBroj(1.005, 2), "1.00");
    // The locale is restored before any skip, so later tests run under the original locale.
    std::setlocale(LC_ALL, sacuvan.c_str());
    if (!imaLokal) GTEST_SKIP() << "bs_BA.UTF-8 is not installed; checked under the C locale only";
}

} // namespace
