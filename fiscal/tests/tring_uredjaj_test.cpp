/*
 * Tests `TringUredjaj` against `TringSimulator`, with requests written to an xml folder and
 * answers read from its odgovori subfolder. A `VirtualWait` lets the simulator work while the
 * device waits, and a `RecordingPrompt` records messages and questions and supplies scripted
 * answers. The cases cover receipt and refund numbering, a cash deposit made before a refund,
 * login and reports, abandoned waits, every simulated fault, a late answer arriving during the
 * next receipt, malformed requests refused by the simulator, and the reading of damaged answers.
 */
#include "core/tests/recording_prompt.h"
#include "fiscal/device_folder.h"
#include "fiscal/sim/tring_simulator.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tests/test_files.h"
#include "fiscal/tests/virtual_wait.h"
#include "fiscal/tring/tring_uredjaj.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace velmora::fiscal;
using namespace velmora::fiscal::tring;
using velmora::Datum;
using velmora::fiscal::sim::Fault;
using velmora::fiscal::sim::TringSimulator;
using velmora::fiscal::testing::FiscalCompany;
using velmora::fiscal::testing::VirtualWait;
using velmora::testing::RecordingPrompt;

class TringDevice : public FiscalCompany {
  protected:
    // The simulator, the wait and the device are built in that order because each one refers to
    // the one before. The `unique_ptr` fields are declared in the same order, so they are
    // destroyed in reverse: device first, simulator last.
    void SetUp() override {
        FiscalCompany::SetUp();
        root = velmora::fiscal::testing::freshFolder("tring");
        // The commands folder and the answers folder, each with a trailing slash; the answers
        // folder lies inside the commands folder.
        folderi = {(root / "xml").string() + "/", (root / "xml" / "odgovori").string() + "/"};
        sim = std::make_unique<TringSimulator>(deviceFolder(folderi.komande), deviceFolder(folderi.odgovori));
        wait = std::make_unique<VirtualWait>(*sim);
        device = std::make_unique<TringUredjaj>(folderi, prompt, *wait);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    FiskalniRacun receipt(int id) {
        PripremaRacuna p = pripremiRacun(*prodaja, id, {});
        EXPECT_TRUE(p.racun) << p.poruka;
        return p.racun.value_or(FiskalniRacun{});
    }

    std::filesystem::path root;
    TringFolderi folderi;
    RecordingPrompt prompt;
    std::unique_ptr<TringSimulator> sim;
    std::unique_ptr<VirtualWait> wait;
    std::unique_ptr<TringUredjaj> device;
};

// The numbers count up from 1 across receipts. Tax group E holds the 140.40 from 1234 plus the
// 10.00 from 1300, which makes 150.40. Each receipt's answer comes within its first 1.7 s wait, so
// the clock ends at 2 × 1700 = 3400 ms.
TEST_F(TringDevice, SalesGetCountingReceiptNumbersAndFillTheDailyTotals) {
    invoice1234();
    document(1300, 1, 2, 2, "13/26", 0, {{2, 10.00}});
    RezultatRacuna prvi = device->stampajRacun(receipt(1234));
    RezultatRacuna drugi = device->stampajRacun(receipt(1300));
    EXPECT_TRUE(prvi.potvrdjen);
    EXPECT_EQ(prvi.brojRacuna, 1);
    EXPECT_EQ(drugi.brojRacuna, 2);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front();
    EXPECT_DOUBLE_EQ(sim->dailyTotals().at("E"), 150.40);
    EXPECT_DOUBLE_EQ(sim->dailyTotals().at("K"), 50.00);
    // Only the cash payment fills the drawer, and only with the receipt's lines.
    EXPECT_DOUBLE_EQ(sim->cashDrawer(), 190.40);
    // The first wait is the receipt's 1.7 s, then the answer is there.
    EXPECT_EQ(wait->poruke.front(), "DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE ZA ŠTAMPANJE RAČUNA!");
    EXPECT_EQ(wait->now, 2 * 1700);
}

TEST_F(TringDevice, RefundDepositsItsAmountFirstAndGetsItsOwnNumber) {
    complaint1235();
    sim->setFault(Fault::none);
    // The refunded receipt 77 must exist on the device: print 77 receipts' worth first.
    document(1, 1, 1, 1, "1/26", 0, {{1, 1.00}});
    // fracbr is reset before each pass so the same document prints again, which takes receipt
    // numbers 1 to 77.
    for (int i = 0; i < 77; ++i) {
        prodaja->execute("update dokument set fracbr = 0 where id = 1");
        ASSERT_TRUE(device->stampajRacun(receipt(1)).brojRacuna) << ::testing::PrintToString(prompt.messages);
    }
    double drawer = sim->cashDrawer();
    // The refund shares the receipt counter, so it gets 78, reported in `brojPovrata` with no
    // `brojRacuna`.
    RezultatRacuna r = device->stampajRacun(receipt(1235));
    EXPECT_TRUE(r.potvrdjen);
    EXPECT_EQ(r.brojPovrata, 78);
    EXPECT_FALSE(r.brojRacuna);
    // +117 deposited, -117 paid out.
    EXPECT_DOUBLE_EQ(sim->cashDrawer(), drawer);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_NE(std::find(sim->journal().begin(), sim->journal().end(), "UNOS NOVCA 117.00"),
              sim->journal().end());
}

// With no cash on the device and no receipt 77, exactly one message is shown, the device's refusal
// prefixed by "Odgovori printera:".
TEST_F(TringDevice, RefundWithoutCashOnTheDeviceFailsWhenTheDepositFails) {
    complaint1235();
    document(1, 1, 1, 1, "1/26", 0, {{1, 1.00}});
    // Receipt 77 does not exist: the device refuses the refund.
    RezultatRacuna r = device->stampajRacun(receipt(1235));
    EXPECT_FALSE(r.potvrdjen);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0],
              "GREŠKA! Odgovori printera:\n\rNeispravan zahtjev: reklamira se nepostojeći račun 77");
}

// After `unosNovca(-50)` the drawer shows 50.00. Both daily reports ask first. The declined one
// sends nothing, so only the second raises `requestsTaken`. The period report is printed as whole
// days, from 00:00:00 to 23:59:59.
TEST_F(TringDevice, DepositLoginAndReports) {
    EXPECT_TRUE(device->unosNovca(-50));
    EXPECT_DOUBLE_EQ(sim->cashDrawer(), 50.00);
    EXPECT_TRUE(device->prijavaOperatora("3", "x"));
    EXPECT_TRUE(device->presjekStanja(5));
    EXPECT_TRUE(device->periodicniIzvjestaj(5, Datum{2026, 3, 1}, Datum{2026, 3, 31}));
    prompt.answers = {false, true};
    EXPECT_FALSE(device->dnevniIzvjestaj(5)); // "Ne": nothing is sent
    int taken = sim->requestsTaken();
    EXPECT_TRUE(device->dnevniIzvjestaj(5));
    EXPECT_EQ(sim->requestsTaken(), taken + 1);
    EXPECT_EQ(prompt.questions.size(), 2u);
    EXPECT_EQ(prompt.questions[0], "Ovaj izvještaj \"nulira\" vrijednosti!  Želite li nastaviti?");
    std::vector<std::string> printed;
    for (const std::string& line : sim->journal())
        if (!line.starts_with(" ")) printed.push_back(line);
    EXPECT_EQ(printed,
              (std::vector<std::string>{"UNOS NOVCA 50.00", "PRIJAVA OPERATORA 3", "PRESJEK STANJA (X)",
                                        "PERIODIČNI IZVJEŠTAJ 01.03.2026 00:00:00 - 31.03.2026 23:59:59",
                                        "DNEVNI IZVJEŠTAJ (Z)"}));
    EXPECT_TRUE(prompt.messages.empty());
}

// The stopped service uses up the wait's showings, and the last showing is the "NEDOSTUPAN"
// prompt. `retries` is reset because those showings are already spent. An error answer fails the
// report with "GREŠKA!" followed by the failure line.
TEST_F(TringDevice, AReportWaitCanBeAbandonedAndAnErrorAnswerFailsIt) {
    sim->setFault(Fault::serviceStopped);
    EXPECT_FALSE(device->presjekStanja(5));
    EXPECT_EQ(
        prompt.messages,
        (std::vector<std::string>{
            "GREŠKA! Fiskalni uređaj nije odgovorio. Zahtjev je povučen prije nego što ga je uređaj preuzeo.",
            "Neuspješna komanda!"}));
    EXPECT_EQ(wait->poruke.back(),
              "NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE ISPIS PRESJEKA STANJA IZVRŠEN!");
    prompt.messages.clear();
    sim->setFault(Fault::errorAnswer);
    wait->retries = 0;
    EXPECT_FALSE(device->periodicniIzvjestaj(5, Datum{2026, 1, 1}, Datum{2026, 1, 31}));
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{"GREŠKA!", "Neuspješna komanda!"}));
}

TEST_F(TringDevice, EveryFaultIsReportedAndNeverGivesANumber) {
    struct Slucaj {
        Fault fault;
        bool potvrdjen;
        const char* poruka;
        bool zahtjevOstaje;
    } slucajevi[] = {
        {Fault::serviceStopped, false,
         "GREŠKA! Fiskalni uređaj nije odgovorio. Zahtjev je povučen prije nego što ga je uređaj preuzeo.",
         false},
        {Fault::noAnswer, false,
         "GREŠKA! Fiskalni uređaj nije odgovorio. Uređaj je zahtjev preuzeo: provjerite na uređaju da li je "
         "izvršen!",
         false},
        {Fault::errorAnswer, false, "GREŠKA! Odgovori printera:\n\rGreška fiskalnog printera: nema papira",
         false},
        {Fault::halfWrittenAnswer, false,
         "GREŠKA! Fiskalni uređaj nije odgovorio. Neispravan odgovor: nepotpun ili neispravan XML", false},
        {Fault::nonNumericReceiptNumber, true,
         "Fiskalni uređaj je potvrdio isječak, ali je vratio neispravan broj računa \"A1?\".", false},
    };
    // Each fault starts from a fresh station, and no fault may yield a receipt number. After every
    // outcome the request file must be gone, so the service cannot print it later. A non-numeric
    // number still counts as confirmed.
    for (const Slucaj& s : slucajevi) {
        SetUp();
        invoice1234();
        sim->setFault(s.fault);
        RezultatRacuna r = device->stampajRacun(receipt(1234));
        EXPECT_EQ(r.potvrdjen, s.potvrdjen) << int(s.fault);
        EXPECT_FALSE(r.brojRacuna) << int(s.fault);
        ASSERT_EQ(prompt.messages.size(), 1u) << int(s.fault);
        EXPECT_TRUE(prompt.messages[0].starts_with(s.poruka)) << prompt.messages[0];
        // Nothing is left for the service to print later.
        EXPECT_FALSE(std::filesystem::exists(deviceFile(folderi.komande, {"stampatifiskalniracun.xml"})));
        prompt.messages.clear();
    }
}

// The abandoned receipt 1234 is printed by the device as number 1, but its answer arrives during
// the wait for 1300. That answer is discarded as belonging to another request and listed in
// `razmjena.odbaceno`. The 1800 ms answer delay brings 1300's own answer one retry later, carrying
// number 2.
TEST_F(TringDevice, ALateAnswerOfAnAbandonedReceiptNeverGivesAnotherDocumentItsNumber) {
    invoice1234();
    document(1300, 1, 1, 1, "13/26", 0, {{2, 10.00}});
    sim->setFault(Fault::lateAnswer, 1);
    sim->setLateAnswerDelayMs(1700 + 5 * 500 + 1700); // lands in the next receipt's first wait
    wait->giveUpAfter = 5;
    EXPECT_FALSE(device->stampajRacun(receipt(1234)).potvrdjen);
    wait->retries = 0;
    sim->setAnswerDelayMs(1700 + 100); // the second answer comes one retry later
    RezultatRacuna r = device->stampajRacun(receipt(1300));
    EXPECT_TRUE(r.potvrdjen);
    EXPECT_EQ(r.brojRacuna, 2); // 1 went to the abandoned receipt, which the device did print
    ASSERT_EQ(r.razmjena.odbaceno.size(), 1u);
    EXPECT_EQ(r.razmjena.odbaceno[0], "odgovor na zahtjev broj 1234, a čeka se 1300");
}

// `zamijeni` copies the good request and replaces the first occurrence of a fragment, so each
// fragment must appear in the request bytes. Every altered request must end in `greska`, with one
// answer pair whose text is the simulator's reason.
TEST_F(TringDevice, MalformedRequestsAreRefusedByTheSimulator) {
    const TringZahtjev dobar = zahtjevUnosaNovca(10);
    auto zamijeni = [&](std::string from, std::string to) {
        TringZahtjev z = dobar;
        z.bajtovi.replace(z.bajtovi.find(from), from.size(), to);
        return z;
    };
    struct Slucaj {
        TringZahtjev zahtjev;
        const char* razlog;
    } slucajevi[] = {
        {zamijeni("\r\n<Racun", "\n<Racun"), "prvi red nije XML deklaracija s CR LF"},
        {zamijeni("10.00", "10,00"), "neispravna vrijednost Iznos: \"10,00\""},
        {zamijeni("<Oznaka>Gotovina</Oznaka><Iznos>10.00</Iznos>",
                  "<Iznos>10.00</Iznos><Oznaka>Gotovina</Oznaka>"),
         "neispravan redoslijed elemenata u NoviObjekat: Iznos,Oznaka"},
        {zamijeni(" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"", ""),
         "korijen nema deklaracije xmlns:xsi i xmlns:xsd"},
        {zamijeni("</RacunZahtjev>\r\n", "</RacunZahtjev>\r\n</x>\r\n"), "dokument nije u jednom redu"},
        {zamijeni("<VrstaZahtjeva>7", "<VrstaZahtjeva>0"), "VrstaZahtjeva nije 7 za unosnovca.xml"},
    };
    for (const Slucaj& s : slucajevi) {
        Razmjena r = device->razmijeni(s.zahtjev, VrstaRazmjene::unosNovca);
        EXPECT_EQ(r.ishod, Razmjena::Ishod::greska) << s.razlog;
        ASSERT_EQ(r.odgovor.odgovori.size(), 1u) << s.razlog;
        EXPECT_EQ(r.odgovor.odgovori[0].first, std::string("Neispravan zahtjev: ") + s.razlog);
    }
    // The drawer is still 0, so no refused deposit was booked, and the unchanged request is
    // confirmed. That shows the refusals came only from the edits.
    EXPECT_DOUBLE_EQ(sim->cashDrawer(), 0);
    EXPECT_EQ(device->razmijeni(dobar, VrstaRazmjene::unosNovca).ishod, Razmjena::Ishod::potvrdjeno);
}

// Truncated, empty and foreign documents are not read. A readable answer gives a number only when
// its BrojFiskalnogRacuna value converts through `brojRacuna`: "42" gives 42, while "4x2" and
// 999999999 give none.
TEST(TringAnswer, MalformedAnswersAreReadWithoutCrashing) {
    struct Slucaj {
        const char* bajtovi;
        bool procitan;
        std::optional<int> broj;
    } slucajevi[] = {
        {"<?xml version=\"1.0\"?><KasaOdgovor><VrstaOdgovora>OK</VrstaOdgovora><BrojZahtjeva>5</BrojZahtjeva>"
         "<Odgovori><Odgovor><Naziv>BrojFiskalnogRacuna</Naziv><Vrijednost "
         "type=\"int\">42</Vrijednost></Odgovor>"
         "</Odgovori></KasaOdgovor>",
         true, 42},
        {"<KasaOdgovor><VrstaOdgovora>OK</VrstaOdgovora><Odgovori><Odgovor><Naziv>BrojFiskalnogRacuna</Naziv>"
         "<Vrijednost>4x2</Vrijednost></Odgovor></Odgovori></KasaOdgovor>",
         true, std::nullopt},
        {"<KasaOdgovor><VrstaOdgovora>OK</VrstaOdgovora><Odgovori><Odg", false, std::nullopt},
        {"", false, std::nullopt},
        {"<Nesto/>", false, std::nullopt},
        {"<KasaOdgovor><VrstaOdgovora>OK</VrstaOdgovora><Odgovori><Odgovor><Naziv>BrojFiskalnogRacuna</Naziv>"
         "<Vrijednost>999999999</Vrijednost></Odgovor></Odgovori></KasaOdgovor>",
         true, std::nullopt},
    };
    for (const Slucaj& s : slucajevi) {
        TringOdgovor o = procitajOdgovor(s.bajtovi);
        EXPECT_EQ(o.procitan(), s.procitan) << s.bajtovi;
        std::optional<int> broj =
            o.brojFiskalnogRacuna() ? brojRacuna(*o.brojFiskalnogRacuna()) : std::nullopt;
        EXPECT_EQ(broj, s.broj) << s.bajtovi;
    }
}

} // namespace
