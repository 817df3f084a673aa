/*
 * Drives the text-file fiscal driver Fiskal1Uredjaj against a Fiskal1Simulator that watches the
 * same folder. It also checks the answer parser brojIzOdgovora and the simulator's own format
 * checks. Each fixture test gets a fresh folder, a simulator, a StepWait that moves the
 * simulator's clock and records every waiting prompt, a PLU counter kept in the parameter table,
 * and a device built on them. The device writes a command file, the wait steps the simulator until
 * it answers into Printed, PrintErrors or FLink.err, and the device turns that answer into a
 * RezultatRacuna and prompt messages.
 */
#include "core/global_tables.h"
#include "core/tests/recording_prompt.h"
#include "fiscal/device_folder.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/sim/fiskal1_simulator.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tests/step_wait.h"
#include "fiscal/tests/test_files.h"
#include "fiscal/textfile/fiskal1_uredjaj.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace velmora::fiscal;
using namespace velmora::fiscal::textfile;
using velmora::Datum;
using velmora::fiscal::sim::Fiskal1Fault;
using velmora::fiscal::sim::Fiskal1Simulator;
using velmora::fiscal::testing::FiscalCompany;
using velmora::fiscal::testing::StepWait;
using velmora::testing::RecordingPrompt;

using velmora::fiscal::testing::readFile;
using velmora::fiscal::testing::writeFile;

// Shared by the device tests. The fault loop below calls SetUp and TearDown itself, so SetUp
// replaces every owned object; prompt is the exception and is reset by the loop.
class Fiskal1Device : public FiscalCompany {
  protected:
    void SetUp() override {
        FiscalCompany::SetUp();
        // Clears any counter stored under test_plu, so the counter built below starts without a
        // value left by an earlier test or an earlier pass of the fault loop.
        prodaja->execute("delete from " + velmora::globalTable("gparametri") + " where id='test_plu'");
        root = velmora::fiscal::testing::freshFolder("fiskal1");
        folder = root / "temp";
        // The simulator gets the folder through deviceFolder, while the device gets the same path
        // as a string with a trailing slash; both must name one folder.
        sim = std::make_unique<Fiskal1Simulator>(deviceFolder(folder.string()));
        // A busy answer is still being written when the program first looks (after 700 ms)
        // and whole before the user's patience (three prompts) runs out.
        sim->setBusyMs(600);
        // 3 is how many prompt showings the user sits through before giving up; the tests below
        // see each showing after 700 ms of simulated time.
        wait = std::make_unique<StepWait<Fiskal1Simulator>>(*sim, 3);
        // device is declared after plu and wait, so it is destroyed before the objects it was
        // built from.
        plu = std::make_unique<PluBrojacUPostavkama>(*prodaja, "test_plu", kZadnjiPluFiskal1);
        // The 2 fills the field that the settings test loads from virmanskoPl_ID.
        device =
            std::make_unique<Fiskal1Uredjaj>(Fiskal1Postavke{folder.string() + "/", 2}, *plu, prompt, *wait);
    }
    void TearDown() override { fs::remove_all(root); }

    // Prepares the receipt for a stored document with default settings. A refusal becomes a
    // non-fatal failure carrying its message, and an empty FiskalniRacun is returned so the test
    // can go on.
    FiskalniRacun receipt(int id) {
        PripremaRacuna p = pripremiRacun(*prodaja, id, {});
        EXPECT_TRUE(p.racun) << p.poruka;
        return p.racun.value_or(FiskalniRacun{});
    }
    // The lines the device printed that are not indented.
    std::vector<std::string> printed() const {
        std::vector<std::string> lines;
        // Indented journal lines are details under a heading, such as the UKUPNO line; only the
        // headings are kept.
        for (const std::string& line : sim->journal())
            if (!line.starts_with(" ")) lines.push_back(line);
        return lines;
    }

    fs::path root, folder;
    RecordingPrompt prompt;
    std::unique_ptr<Fiskal1Simulator> sim;
    std::unique_ptr<StepWait<Fiskal1Simulator>> wait;
    std::unique_ptr<PluBrojacUPostavkama> plu;
    std::unique_ptr<Fiskal1Uredjaj> device;
};

// Receipt numbers follow the simulator's counter, and group totals add up across receipts: group 2
// gets 140.40 from invoice 1234 and 10.00 from document 1300, 150.40 in all.
TEST_F(Fiskal1Device, SalesGetCountingReceiptNumbersAndFillTheDailyTotals) {
    invoice1234();
    document(1300, 1, 2, 2, "13/26", 0, {{2, 10.00}}, 5.00);
    RezultatRacuna first = device->stampajRacun(receipt(1234));
    RezultatRacuna second = device->stampajRacun(receipt(1300));
    EXPECT_TRUE(first.potvrdjen);
    EXPECT_EQ(first.brojRacuna, 1);
    EXPECT_EQ(second.brojRacuna, 2);
    // front() is streamed only when the expectation fails, that is, only when the vector is not
    // empty.
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front();
    EXPECT_DOUBLE_EQ(sim->dailyTotals().at(2), 150.40);
    EXPECT_DOUBLE_EQ(sim->dailyTotals().at(4), 50.00);
    EXPECT_EQ(printed(), (std::vector<std::string>{"FISKALNI RAČUN br. 1  kupac Šimić & sinovi d.o.o.",
                                                   "FISKALNI RAČUN br. 2  kupac Žuti cvijet"}));
    // The transfer payment is the receipt's lines, not the document with its service.
    EXPECT_EQ(sim->journal().back(), "  UKUPNO 10.00  VRSTA PLAĆANJA 3");
    // Nothing waits longer than the first showing of the prompt: the answer comes in 300 ms.
    EXPECT_EQ(wait->poruke, std::vector<std::string>(
                                2, "JOŠ NEMA ODGOVORA FISKALNOG PRINTERA DA JE FISKALNI RAČUN OBRAĐEN!"));
    // Each of the two receipts showed the prompt once at 700 ms, so the virtual clock stands at 2
    // × 700 = 1400.
    EXPECT_EQ(wait->now, 2 * 700);
    // The command was taken; its answer stays where the service put it.
    EXPECT_FALSE(fs::exists(folder / "racunF1234.INP"));
    // The answer keeps the command's base name with the .IN$ extension.
    EXPECT_EQ(readFile(folder / "Printed" / "racunF1234.IN$"),
              "Command;racunF1234\r\nLastReceiptNumber;1\r\n");
}

// Document 1 is printed as receipt 1 and again as receipt 2; complaint 1235 points at receipt 2
// and gets number 3. Group 2 ends at 117 + 117 − 117 = 117.00.
TEST_F(Fiskal1Device, RefundGetsItsOwnNumberAndKeepsTheRefundedOne) {
    document(1, 1, 1, 1, "1/26", 0, {{1, 117.00}});
    complaint1235();
    prodaja->execute("update dokument set fracbr = 2 where id = 1235");
    device->stampajRacun(receipt(1));
    // A non-zero fracbr makes pripremiRacun refuse the document as already printed, so it is
    // cleared before the second print.
    prodaja->execute("update dokument set fracbr = 0 where id = 1");
    device->stampajRacun(receipt(1));
    RezultatRacuna r = device->stampajRacun(receipt(1235));
    EXPECT_TRUE(r.potvrdjen);
    EXPECT_EQ(r.brojPovrata, 3);
    // A refund reports its number in brojPovrata and leaves brojRacuna empty.
    EXPECT_FALSE(r.brojRacuna);
    EXPECT_DOUBLE_EQ(sim->dailyTotals().at(2), 117.00);
    EXPECT_EQ(printed().back(), "RAČUN POVRATA br. 3 (za račun 2)  kupac Žuti cvijet");
}

TEST_F(Fiskal1Device, AReportWaitsForItsAnswerAndTheDailyReportAsksFirst) {
    // Five exchanges, each answered within the first showing of the prompt.
    wait->giveUpAfter = 5;
    invoice1234();
    device->stampajRacun(receipt(1234));
    EXPECT_TRUE(device->presjekStanja());
    EXPECT_TRUE(device->periodicniIzvjestaj(Datum{2024, 3, 1}, Datum{2024, 3, 31}));
    prompt.answers = {false, true};
    EXPECT_FALSE(device->dnevniIzvjestaj()); // "Ne": nothing is sent
    // Counted after the declined report, so the single added command belongs to the accepted one.
    int taken = sim->commandsTaken();
    EXPECT_TRUE(device->dnevniIzvjestaj());
    EXPECT_EQ(sim->commandsTaken(), taken + 1);
    EXPECT_EQ(prompt.questions,
              std::vector<std::string>(2, "Zaista želite zaključiti dan DNEVNIM FISKALNIM IZVJEŠTAJEM ?"));
    EXPECT_EQ(printed(), (std::vector<std::string>{
                             "FISKALNI RAČUN br. 1  kupac Šimić & sinovi d.o.o.", "PRESJEK STANJA (X)",
                             "PERIODIČNI IZVJEŠTAJ 010324 - 310324", "DNEVNI IZVJEŠTAJ (Z)"}));
    // The Z report leaves the simulator with no daily totals and no programmed PLUs.
    EXPECT_TRUE(sim->dailyTotals().empty());
    EXPECT_TRUE(sim->plus().empty());
    for (const char* name : {"Xizvjestaj", "PeriodicniIzvjestaj", "Zizvjestaj"})
        EXPECT_TRUE(fs::exists(folder / "Printed" / (std::string(name) + ".IN$"))) << name;
    EXPECT_TRUE(prompt.messages.empty());
}

// With the service stopped nothing answers; after the waiting prompts the user gets two messages,
// the last one being the generic failure.
TEST_F(Fiskal1Device, AReportWithoutAnAnswerIsAFailure) {
    sim->setFault(Fiskal1Fault::serviceStopped);
    EXPECT_FALSE(device->presjekStanja());
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[1], "Neuspješna komanda!");
    EXPECT_EQ(wait->poruke.front(), "JOŠ NEMA ODGOVORA FISKALNOG PRINTERA DA JE PRESJEK STANJA OBRAĐEN!");
    EXPECT_FALSE(fs::exists(folder / "Xizvjestaj.INP")) << "the abandoned command is taken back";
}

// One fault of the simulator and what the device must report for it.
struct FaultCase {
    const char* name;
    Fiskal1Fault fault;
    bool printed;              // the device printed it
    std::optional<int> number; // the number the program took
    const char* message;       // the program's message, empty for none
    const char* lastWait;      // the prompt shown last
};

TEST_F(Fiskal1Device, EachFaultOfTheServiceAndTheProgramsAnswer) {
    const FaultCase cases[] = {
        {"service stopped", Fiskal1Fault::serviceStopped, false, std::nullopt,
         "GREŠKA! Fiskalni uređaj nije odgovorio. Komanda je povučena prije nego što ju je uređaj preuzeo.",
         "JOŠ NEMA"},
        {"no answer", Fiskal1Fault::noAnswer, false, std::nullopt,
         "GREŠKA! Fiskalni uređaj nije odgovorio. Uređaj je komandu preuzeo: provjerite na uređaju da li je "
         "izvršena!",
         "JOŠ NEMA"},
        {"answer later than the user waits", Fiskal1Fault::lateAnswer, false, std::nullopt,
         "GREŠKA! Fiskalni uređaj nije odgovorio. Uređaj je komandu preuzeo: provjerite na uređaju da li je "
         "izvršena!",
         "JOŠ NEMA"},
        {"refused", Fiskal1Fault::errorAnswer, false, std::nullopt,
         "GREŠKA! Fiskalni uređaj nije izvršio komandu. OPIS GREŠKE:\nracunF1234.INP: Greška fiskalnog "
         "printera: nema papira",
         "JOŠ NEMA"},
        {"answer never completed", Fiskal1Fault::halfWrittenAnswer, true, std::nullopt,
         "Fiskalni uređaj je odštampao isječak, ali njegov broj nije pročitan. Upišite broj s trake "
         "fiskalnog "
         "uređaja u dokument prije bilo kakvog ponovnog štampanja!",
         "FAJL KOJI"},
        {"answer busy for a while", Fiskal1Fault::busyAnswer, true, 1, "", "FAJL KOJI"},
        {"receipt number that is no number", Fiskal1Fault::nonNumericReceiptNumber, true, std::nullopt,
         "Fiskalni uređaj je odštampao isječak, ali je vratio neispravan broj računa \"A1?\". Provjerite na "
         "uređaju broj odštampanog isječka prije bilo kakvog ponovnog štampanja!",
         "JOŠ NEMA"},
    };
    // Each case calls SetUp itself, so it starts with a fresh folder, simulator, wait, counter and
    // device; the fixture's own SetUp and TearDown still run around the whole test.
    for (const FaultCase& c : cases) {
        SetUp();
        invoice1234();
        sim->setFault(c.fault, 1);
        RezultatRacuna r = device->stampajRacun(receipt(1234));
        EXPECT_EQ(r.potvrdjen, c.printed) << c.name;
        EXPECT_EQ(r.brojRacuna, c.number) << c.name;
        // brojNepoznat is expected only when the device printed but gave no usable number. For
        // example, the half-written answer (printed, no number) gives true, and the busy answer
        // (printed, number 1) gives false.
        EXPECT_EQ(r.brojNepoznat(), c.printed && !c.number) << c.name;
        std::vector<std::string> expected;
        if (*c.message) expected.push_back(c.message);
        EXPECT_EQ(prompt.messages, expected) << c.name;
        ASSERT_FALSE(wait->poruke.empty()) << c.name;
        // lastWait is matched as a prefix, because the busy and half-written answers end on a
        // different prompt than the others.
        EXPECT_TRUE(wait->poruke.back().starts_with(c.lastWait)) << c.name << ": " << wait->poruke.back();
        // neispravanBroj carries the raw field, "A1?", only in the non-numeric case; every other
        // case leaves it empty.
        EXPECT_EQ(r.neispravanBroj, c.fault == Fiskal1Fault::nonNumericReceiptNumber ? "A1?" : "") << c.name;
        // SetUp does not rebuild prompt, so it is reset here before the next case.
        prompt = RecordingPrompt{};
        TearDown();
    }
}

// An answer 2000 ms late arrives after the second showing and in time for the third, the last one
// the user waits for. So three prompts are shown, the number is taken and no message follows.
TEST_F(Fiskal1Device, AnAnswerLateButWithinThePatienceOfTheUserIsTaken) {
    invoice1234();
    sim->setLateAnswerDelayMs(2000);
    sim->setFault(Fiskal1Fault::lateAnswer, 1);
    RezultatRacuna r = device->stampajRacun(receipt(1234));
    EXPECT_EQ(r.brojRacuna, 1);
    EXPECT_EQ(wait->poruke.size(), 3u);
    EXPECT_TRUE(prompt.messages.empty());
}

// The log already holds an older line. The device must leave the file whole and show only the line
// this command added.
TEST_F(Fiskal1Device, TheErrorLogIsReadNotDeletedAndOnlyItsNewLinesAreShown) {
    invoice1234();
    writeFile(folder / "FLink.err", "racunF7.INP: stara greška\r\n");
    sim->setFault(Fiskal1Fault::errorAnswer, 1);
    device->stampajRacun(receipt(1234));
    EXPECT_EQ(readFile(folder / "FLink.err"),
              "racunF7.INP: stara greška\r\nracunF1234.INP: Greška fiskalnog printera: nema papira\r\n");
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].find("stara"), std::string::npos) << prompt.messages[0];
}

TEST_F(Fiskal1Device, AMalformedCommandIsRefusedWithItsReason) {
    // Receipt 77 was never printed on this device.
    complaint1235();
    RezultatRacuna r = device->stampajRacun(receipt(1235));
    EXPECT_FALSE(r.potvrdjen);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0], "GREŠKA! Fiskalni uređaj nije izvršio komandu. OPIS GREŠKE:\n"
                                  "racunF1235.INP: vraća se nepostojeći račun 77");
    // The refused command is moved into PrintErrors under its own name.
    EXPECT_TRUE(fs::exists(folder / "PrintErrors" / "racunF1235.INP"));
}

// Files of other names and other commands, including another answer in Printed, must survive the
// exchange untouched.
TEST_F(Fiskal1Device, OnlyThisExchangesOwnFilesAreRemoved) {
    invoice1234();
    const fs::path others[] = {folder / "biljeska.txt", folder / "Printed" / "racunF99.IN$",
                               folder / "PrintErrors" / "racunF98.INP",
                               folder / "Printed" / "Zizvjestaj.IN$"};
    for (const fs::path& p : others)
        writeFile(p, "tuđe\r\n");
    // An old answer and an old refusal of this very command name are the ones that go.
    writeFile(folder / "PrintErrors" / "racunF1234.INP", "stara komanda\r\n");
    writeFile(folder / "Printed" / "racunF1234.IN$", "LastReceiptNumber;999\r\n");
    // Number 1 rather than 999 shows that the stale answer was not read as this command's answer.
    RezultatRacuna r = device->stampajRacun(receipt(1234));
    EXPECT_EQ(r.brojRacuna, 1);
    for (const fs::path& p : others)
        EXPECT_EQ(readFile(p), "tuđe\r\n") << p;
    EXPECT_FALSE(fs::exists(folder / "PrintErrors" / "racunF1234.INP"));
}

// No new answer ever appears, so a leftover answer under the same name must not confirm the
// receipt.
TEST_F(Fiskal1Device, AnOldAnswerOfTheSameNameIsNeverTakenForANewCommand) {
    invoice1234();
    writeFile(folder / "Printed" / "racunF1234.IN$", "LastReceiptNumber;999\r\n");
    sim->setFault(Fiskal1Fault::serviceStopped);
    RezultatRacuna r = device->stampajRacun(receipt(1234));
    EXPECT_FALSE(r.potvrdjen);
    EXPECT_FALSE(r.brojRacuna);
}

TEST_F(Fiskal1Device, ACommandThatCannotBeWrittenIsReported) {
    invoice1234();
    // The folder setting names a file, not a folder.
    writeFile(root / "datoteka", "x");
    // The command cannot be written because its folder path runs through a file; the device must
    // report this at once, without waiting, and mark the request as withdrawn.
    Fiskal1Uredjaj blocked({(root / "datoteka").string() + "/", 2}, *plu, prompt, *wait);
    RezultatRacuna r = blocked.stampajRacun(receipt(1234));
    EXPECT_FALSE(r.potvrdjen);
    EXPECT_TRUE(r.razmjena.zahtjevPovucen);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.messages[0].starts_with("GREŠKA! Komanda nije upisana u folder fiskalnog uređaja:"))
        << prompt.messages[0];
    EXPECT_TRUE(wait->poruke.empty());
}

// The number is the field after the last LastReceiptNumber key, whether it follows a ';' or the
// next line. An empty field, or a key at the very end, gives an empty string; a missing key gives
// no value.
TEST(Fiskal1Answer, TheReceiptNumberIsTheFieldAfterTheLastLastReceiptNumber) {
    struct Case {
        const char* bytes;
        std::optional<std::string> number;
    } cases[] = {
        {"LastReceiptNumber;1234\r\n", "1234"},
        {"Status;OK\r\nLastReceiptNumber;12\r\nLastReceiptNumber;13\r\n", "13"},
        {"LastReceiptNumber\r\n1234\r\n", "1234"},
        {"LastReceiptNumber;;7\r\n", ""},
        {"X;LastReceiptNumber", ""},
        {"Status;OK\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(brojIzOdgovora(c.bytes), c.number) << c.bytes;
}

} // namespace

namespace {

// The simulator refuses every command that breaks the format, with its reason.
TEST(Fiskal1Service, RefusesMalformedCommands) {
    // Q, K, S and T in this order make a well-formed receipt, and each case below breaks one rule
    // of it.
    const std::string Q = "Q,1,______,_,__;1;Broj fakture-ra\xE8una:1\r\n";
    const std::string K = "K,1,______,_,__;;;;;Kupac;;;;\r\n";
    const std::string S = "S,1,______,_,__;Stavke po fakturi(5) T2;10.00;1.000;1;1;2;0;5;0.00;;;\r\n";
    const std::string T = "T,1,______,_,__;\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"line ends with LF alone", "X,1,______,_,__;\n", "komanda ne završava s CR LF"},
        {"wrong prefix", "X,1,_____,_,__;\r\n", "red bez propisanog početka: \"X,1,_____,_,__;\""},
        {"receipt without payment", Q + K + S, "neispravan redoslijed redova: QKS"},
        {"receipt without lines", K + T, "neispravan redoslijed redova: KT"},
        {"comment longer than 40", "Q,1,______,_,__;1;" + std::string(41, 'a') + "\r\n" + K + S + T,
         "polje komentar je duže od 40 znakova"},
        {"negative price on a sale", Q + K + "S,1,______,_,__;A;-10.00;1.000;1;1;2;0;5;0.00;;;\r\n" + T,
         "cijena stavke nema predznak vrste računa"},
        {"price without two decimals", Q + K + "S,1,______,_,__;A;10.0;1.000;1;1;2;0;5;0.00;;;\r\n" + T,
         "neispravno polje cijena: \"10.0\""},
        {"one PLU twice in a receipt under two tax groups",
         Q + K + S + "S,1,______,_,__;Stavke po fakturi(5) T2;10.00;1.000;1;1;4;0;5;0.00;;;\r\n" + T,
         "PLU 5 je danas već programiran kao \"Stavke po fakturi(5) T2 (grupa 2)\""},
        {"transfer payment that is not the total", Q + K + S + "T,1,______,_,__;3;11.00\r\n",
         "plaćanje nije jednako zbiru stavki"},
        {"refund of a receipt the device never printed",
         Q + "K,1,______,_,__;9;;;;Kupac;;;;\r\n" + "S,1,______,_,__;A;-10.00;1.000;1;1;2;0;5;0.00;;;\r\n" +
             T,
         "vraća se nepostojeći račun 9"},
        {"periodic report with an impossible date", "R,1,______,_,__;6;320324;310324;\r\n",
         "neispravno polje od datuma: \"320324\""},
        {"periodic report ending before it starts", "R,1,______,_,__;6;010424;310324;\r\n",
         "period počinje poslije kraja"},
        {"a byte the code page lacks", "Q,1,______,_,__;1;\x81\r\n" + K + S + T,
         "bajt koji nije u kodnoj stranici 1250"},
    };
    // Each case gets its own folder and simulator, stepped at 0 and 1000 ms. It must be refused:
    // the reason logged in FLink.err, the command moved unchanged to PrintErrors, no answer in
    // Printed and no receipt counted.
    for (const Case& c : cases) {
        const fs::path folder = velmora::fiscal::testing::freshFolder("fiskal1-sim");
        Fiskal1Simulator sim(folder);
        writeFile(folder / "k.INP", c.bytes);
        sim.step(0);
        sim.step(1000);
        EXPECT_EQ(readFile(folder / "FLink.err"), std::string("k.INP: ") + c.reason + "\r\n") << c.name;
        EXPECT_EQ(readFile(folder / "PrintErrors" / "k.INP"), c.bytes) << c.name;
        EXPECT_FALSE(fs::exists(folder / "Printed" / "k.IN$")) << c.name;
        EXPECT_EQ(sim.lastReceiptNumber(), 0) << c.name;
    }
    // A PLU sold today under one name is refused under another until the Z report.
    const fs::path folder = velmora::fiscal::testing::freshFolder("fiskal1-sim");
    Fiskal1Simulator sim(folder);
    // a programs PLU 5 in group 2; b sells it in group 4 and is refused; c is a Z report; d then
    // sells it in group 4 and is accepted.
    writeFile(folder / "a.INP", Q + K + S + T);
    sim.step(0);
    writeFile(folder / "b.INP",
              Q + K + "S,1,______,_,__;Stavke po fakturi(5) T4;10.00;1.000;1;1;4;0;5;0.00;;;\r\n" + T);
    sim.step(1000);
    writeFile(folder / "c.INP", "Z,1,______,_,__;\r\n");
    sim.step(2000);
    writeFile(folder / "d.INP",
              Q + K + "S,1,______,_,__;Stavke po fakturi(5) T4;10.00;1.000;1;1;4;0;5;0.00;;;\r\n" + T);
    sim.step(3000);
    sim.step(4000);
    EXPECT_EQ(readFile(folder / "FLink.err"),
              "b.INP: PLU 5 je danas već programiran kao \"Stavke po fakturi(5) T2 (grupa 2)\"\r\n");
    EXPECT_TRUE(fs::exists(folder / "Printed" / "d.IN$"));
    // Only a and d became receipts, so the counter is 2.
    EXPECT_EQ(sim.lastReceiptNumber(), 2);
    fs::remove_all(folder);
}

} // namespace
