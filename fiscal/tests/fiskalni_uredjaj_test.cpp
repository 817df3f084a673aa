/*
 * Checks how the fiscal settings are read, how napraviFiskalniUredjaj picks a driver from the kind
 * setting, and how each exchange is journalled and shown in the journal window. The Dispatch
 * fixture points Tring at a TringSimulator in a fresh folder, with a VirtualWait that moves the
 * simulator's clock, and builds devices through the factory for workstation kasa-2.
 * stampaPrekoSvogServisa runs the login, one receipt and the three reports through another
 * service's simulator. It then checks the document, the journal and that Tring's folder stayed
 * empty. The last test fills a journal by hand and reads it through PregledFiskalnogDnevnika.
 */
#include "core/tests/recording_prompt.h"
#include "fiscal/device_folder.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_uredjaj.h"
#include "fiscal/pregled_fiskalnog_dnevnika.h"
#include "fiscal/sim/fiskal1_simulator.h"
#include "fiscal/sim/hcp_simulator.h"
#include "fiscal/sim/tremol_simulator.h"
#include "fiscal/sim/tring_simulator.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tests/step_wait.h"
#include "fiscal/tests/test_files.h"
#include "fiscal/tests/virtual_wait.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

using namespace velmora::fiscal;
using velmora::fiscal::sim::Fault;
using velmora::fiscal::sim::Fiskal1Simulator;
using velmora::fiscal::sim::HcpSimulator;
using velmora::fiscal::sim::TremolSimulator;
using velmora::fiscal::sim::TringSimulator;
using velmora::fiscal::testing::FiscalCompany;
using velmora::fiscal::testing::StepWait;
using velmora::fiscal::testing::VirtualWait;
using velmora::testing::RecordingPrompt;

// Fixture for the factory tests; one test calls SetUp again for each case to get a fresh journal,
// folders and simulator.
class Dispatch : public FiscalCompany {
  protected:
    void SetUp() override {
        FiscalCompany::SetUp();
        // Dropping the journal table makes every test, and every repeated SetUp, start with no
        // entries.
        prodaja->execute("drop table if exists fiskalni_dnevnik");
        root = velmora::fiscal::testing::freshFolder("dispatch");
        postavke.tringKomande = (root / "xml").string() + "/";
        postavke.tringOdgovori = (root / "xml" / "odgovori").string() + "/";
        // The Tring login is off by default, so only the tests that turn it on send one.
        postavke.tringPrijava = false;
        sim = std::make_unique<TringSimulator>(deviceFolder(postavke.tringKomande),
                                               deviceFolder(postavke.tringOdgovori));
        wait = std::make_unique<VirtualWait>(*sim, 2);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Builds a device through the factory from the current settings for workstation kasa-2, with
    // brojStavki as given.
    std::unique_ptr<FiskalniUredjaj> uredjaj(int brojStavki = 0) {
        return napraviFiskalniUredjaj(postavke, {*prodaja, prompt, *wait, "kasa-2", brojStavki, {}});
    }
    // Every journal entry of kasa-2, newest first.
    std::vector<ZapisDnevnika> zapisi() { return FiskalniDnevnik(*prodaja, "kasa-2").sviZapisi(); }
    // A kind other than Tring, with its own service simulator: the receipt and the reports
    // go to that service, and the receipt number comes back into the document. `odbijanje` is
    // the simulator's fault that refuses a request.
    template <class Simulator, class Kvar>
    void stampaPrekoSvogServisa(const char* varijanta, Simulator& servis, Kvar odbijanje) {
        SCOPED_TRACE(varijanta);
        StepWait<Simulator> cekanje(servis, 20); // retries are counted over all the requests
        postavke.varijanta = varijanta;
        invoice1234();
        std::unique_ptr<FiskalniUredjaj> u =
            napraviFiskalniUredjaj(postavke, {*prodaja, prompt, cekanje, "kasa-2", 0, {}});
        ASSERT_TRUE(u);
        // Every question is answered yes, so the daily report goes out.
        prompt.defaultAnswer = true;
        EXPECT_TRUE(u->prijavaOperatora());
        ASSERT_TRUE(u->stampajRacun(1234)) << ::testing::PrintToString(prompt.messages);
        EXPECT_GT(servis.lastReceiptNumber(), 0);
        // The service's receipt number must end up in the document's fracbr.
        EXPECT_EQ(prodaja->query("select fracbr from dokument where id=1234").at(0, "fracbr").asInt(),
                  servis.lastReceiptNumber());
        EXPECT_TRUE(u->presjek()) << ::testing::PrintToString(prompt.messages);
        EXPECT_TRUE(u->periodicni(velmora::Datum{2026, 3, 1}, velmora::Datum{2026, 3, 31}));
        EXPECT_TRUE(u->dnevni()) << ::testing::PrintToString(prompt.messages);
        EXPECT_TRUE(servis.dailyTotals().empty()) << "the daily report closed the day";
        ASSERT_FALSE(zapisi().empty());
        EXPECT_EQ(zapisi().back().brojRacuna, servis.lastReceiptNumber());
        // Every report is in the journal too, with its request and outcome.
        std::map<std::string, int> izvjestaji;
        // Receipts are skipped; each report entry must be confirmed, belong to kasa-2, and keep
        // its request and file name.
        for (const ZapisDnevnika& z : zapisi()) {
            if (z.vrsta == "racun") continue;
            ++izvjestaji[z.vrsta];
            EXPECT_EQ(z.ishod, ishod::potvrdjeno) << z.vrsta << " " << z.datoteka;
            EXPECT_EQ(z.radnoMjesto, "kasa-2");
            EXPECT_FALSE(z.zahtjev.empty() || z.datoteka.empty()) << z.vrsta;
        }
        EXPECT_EQ(izvjestaji["presjek"], 1);
        EXPECT_EQ(izvjestaji["periodicni"], 1);
        EXPECT_GE(izvjestaji["dnevni"], 1);
        // A refused report is journalled as refused.
        servis.setFault(odbijanje, 1);
        EXPECT_FALSE(u->presjek());
        EXPECT_EQ(zapisi().front().vrsta, "presjek");
        EXPECT_EQ(zapisi().front().ishod, ishod::greska);
        EXPECT_TRUE(commandFolderEmpty()) << "nothing went to the Tring folders";
    }
    // True when the Tring command folder is missing or holds no regular file. Subfolders, such as
    // the answers folder inside it, are not counted.
    bool commandFolderEmpty() {
        const auto folder = deviceFolder(postavke.tringKomande);
        if (!std::filesystem::exists(folder)) return true;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file()) return false;
        return true;
    }

    std::filesystem::path root;
    PostavkeFiskalnogUredjaja postavke;
    RecordingPrompt prompt;
    std::unique_ptr<TringSimulator> sim;
    std::unique_ptr<VirtualWait> wait;
};

TEST(FiscalSettings, AreReadFromTheParameterStoreWithSaneFallbacks) {
    std::map<std::string, std::string> p = {
        {"fiskalnaVarijanta", " Tring "},
        {"faktura_ID", "11"},
        {"reklamacija_ID", "x"},
        {"TRING_CommandPath", "/srv/k/"},
        {"TRING_AnswerPath", "/srv/o/"},
        {"TRING_radiInicijalizaciju", "DA"},
        {"TRING_operatorId", "3"},
        {"TRING_operatorLozinka", "s"},
        {"MEP1000_CommandPath", "/srv/f/"},
        {"virmanskoPl_ID", "7"},
        {"TREMOL_CommandPath", "/srv/tu/"},
        {"TREMOL_AnswerPath", "/srv/to/"},
        {"TREMOL_ErrorPath", "/srv/tg/"},
        {"TREMOL_operatorId", "9"},
        {"TREMOL_operatorLozinka", "p"},
        {"TREMOL_restartServisa", "/usr/bin/true x"},
        {"hcpOsnovniFolder", "/srv/h"},
        {"hcpSilentMode", "NE"},
    };
    // operator[] on the map gives an empty string for any id not listed. The kind is trimmed and
    // matched without regard to case, DA reads as yes, and a number setting that does not parse
    // keeps its default.
    PostavkeFiskalnogUredjaja s = postavkeFiskalnogUredjaja([&](const std::string& id) { return p[id]; });
    EXPECT_EQ(vrstaUredjaja(s.varijanta), "tring");
    EXPECT_EQ(s.vrste.faktura, 11);
    EXPECT_EQ(s.vrste.reklamacija, 5) << "a setting that is no number keeps the default";
    EXPECT_EQ(s.tringKomande, "/srv/k/");
    EXPECT_EQ(s.tringOdgovori, "/srv/o/");
    EXPECT_TRUE(s.tringPrijava);
    EXPECT_EQ(s.tringOperator, "3");
    EXPECT_EQ(s.tringLozinka, "s");
    EXPECT_EQ(s.fiskal1.folder, "/srv/f/");
    EXPECT_EQ(s.fiskal1.virmanskoPlacanje, 7);
    EXPECT_EQ(s.tremol.komande, "/srv/tu/");
    EXPECT_EQ(s.tremol.odgovori, "/srv/to/");
    EXPECT_EQ(s.tremol.greske, "/srv/tg/");
    EXPECT_EQ(s.tremol.operaterId, "9");
    EXPECT_EQ(s.tremol.operaterLozinka, "p");
    EXPECT_EQ(s.tremol.restartServisa, "/usr/bin/true x");
    EXPECT_EQ(s.hcp.osnovniFolder, "/srv/h");
    EXPECT_FALSE(s.hcp.tihiNacin);
    // Lower-case ne turns the Tring login off, as NE does for the HCP silent mode.
    p["TRING_radiInicijalizaciju"] = "ne";
    EXPECT_FALSE(postavkeFiskalnogUredjaja([&](const std::string& id) { return p[id]; }).tringPrijava);
}

TEST_F(Dispatch, TheKindChoosesTheDriverInAnyCase) {
    // Spaces and case in the kind are ignored. An empty kind or nema gives no device; klasik or
    // epson give a device that refuses to print, shows a message and sends nothing.
    struct Slucaj {
        const char* varijanta;
        bool uredjaj;       // a device object at all
        bool odstampano;    // the receipt reached the simulator and was confirmed
        const char* poruka; // the message of a kind without an exchange
    } slucajevi[] = {
        {"tring", true, true, nullptr},
        {"Tring", true, true, nullptr},
        {" TRING ", true, true, nullptr},
        {"", false, false, nullptr},
        {"nema", false, false, nullptr},
        {"NEMA", false, false, nullptr},
        {"klasik", true, false, "Za odabranu fiskalnu varijantu (klasik) nema implementacije!"},
        {"epson", true, false, "Za odabranu fiskalnu varijantu (epson) nema implementacije!"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.varijanta);
        SetUp();
        invoice1234();
        postavke.varijanta = s.varijanta;
        // imaFiskalniUredjaj must agree with whether the factory builds a device.
        EXPECT_EQ(imaFiskalniUredjaj(s.varijanta), s.uredjaj);
        std::unique_ptr<FiskalniUredjaj> u = uredjaj();
        ASSERT_EQ(u != nullptr, s.uredjaj);
        if (!u) continue;
        EXPECT_EQ(u->stampajRacun(1234), s.odstampano) << ::testing::PrintToString(prompt.messages);
        EXPECT_EQ(sim->requestsTaken(), s.odstampano ? 1 : 0);
        const int fracbr = static_cast<int>(
            prodaja->query("select fracbr from dokument where id=1234").at(0, "fracbr").asInt());
        // A refused kind leaves the document's fracbr at 0.
        EXPECT_EQ(fracbr, s.odstampano ? sim->lastReceiptNumber() : 0);
        if (s.poruka) {
            ASSERT_FALSE(prompt.messages.empty());
            EXPECT_EQ(prompt.messages.back().rfind(s.poruka, 0), 0u) << prompt.messages.back();
            EXPECT_TRUE(commandFolderEmpty());
            EXPECT_TRUE(zapisi().empty());
        }
        prompt.messages.clear();
    }
}

TEST_F(Dispatch, TremolReceivesTheReceiptAndTheReportsInItsOwnFolders) {
    // Tremol gets separate request, answer and error folders, each under the test's root.
    postavke.tremol.komande = (root / "tremol" / "upiti").string() + "/";
    postavke.tremol.odgovori = (root / "tremol" / "odgovori").string() + "/";
    postavke.tremol.greske = (root / "tremol" / "greske").string() + "/";
    TremolSimulator servis(deviceFolder(postavke.tremol.komande), deviceFolder(postavke.tremol.odgovori),
                           deviceFolder(postavke.tremol.greske));
    stampaPrekoSvogServisa("Tremol", servis, velmora::fiscal::sim::TremolFault::errorAnswer);
}

TEST_F(Dispatch, TheTextFileDeviceReceivesTheReceiptAndTheReportsInItsOwnFolder) {
    postavke.fiskal1.folder = (root / "fiskal1").string() + "/";
    Fiskal1Simulator servis(deviceFolder(postavke.fiskal1.folder));
    // The kind is padded and upper-case, to show that trimming and case folding reach this driver
    // too.
    stampaPrekoSvogServisa(" FISKAL-1 ", servis, velmora::fiscal::sim::Fiskal1Fault::errorAnswer);
}

TEST_F(Dispatch, HcpReceivesTheReceiptAndTheReportsInItsOwnFolders) {
    postavke.hcp.osnovniFolder = (root / "hcp").string() + "/";
    postavke.hcp.tihiNacin = false; // the prompted wait, which moves the virtual clock
    HcpSimulator servis(deviceFolder(postavke.hcp.osnovniFolder));
    stampaPrekoSvogServisa("hcp", servis, velmora::fiscal::sim::HcpFault::errorAnswer);
}

// A device of a kind without an exchange refuses every report with a message. Klasik's report
// message differs from the receipt message it gives in the earlier test.
TEST_F(Dispatch, KindsWithoutAnExchangeAnswerTheReportButtons) {
    struct Slucaj {
        const char* varijanta;
        const char* poruka;
    } slucajevi[] = {
        {"klasik", "Nije implementirano!"},
        {"Epson", "Za odabranu fiskalnu varijantu (Epson) nema implementacije!"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.varijanta);
        postavke.varijanta = s.varijanta;
        std::unique_ptr<FiskalniUredjaj> u = uredjaj();
        prompt.messages.clear();
        prompt.defaultAnswer = true;
        EXPECT_FALSE(u->dnevni());
        EXPECT_FALSE(u->presjek());
        EXPECT_FALSE(u->periodicni(velmora::Datum{2026, 3, 1}, velmora::Datum{2026, 3, 31}));
        ASSERT_EQ(prompt.messages.size(), 3u);
        for (const std::string& m : prompt.messages)
            EXPECT_EQ(m.rfind(s.poruka, 0), 0u) << m;
        EXPECT_TRUE(commandFolderEmpty());
    }
}

// With the login on, the login and the three reports are each journalled with their file, request
// number and Tring answer; only the daily report asks a question.
TEST_F(Dispatch, ReportsAndTheLoginAreJournalled) {
    postavke.varijanta = "tring";
    postavke.tringPrijava = true;
    postavke.tringOperator = "4";
    postavke.tringLozinka = "x";
    std::unique_ptr<FiskalniUredjaj> u = uredjaj(50);
    // A single yes, for the daily report; the recorded questions show that no other question was
    // asked.
    prompt.answers = {true};
    ASSERT_TRUE(u->prijavaOperatora());
    ASSERT_TRUE(u->dnevni()) << ::testing::PrintToString(prompt.messages);
    ASSERT_TRUE(u->presjek());
    ASSERT_TRUE(u->periodicni(velmora::Datum{2026, 3, 1}, velmora::Datum{2026, 3, 31}));
    EXPECT_EQ(prompt.questions,
              std::vector<std::string>{"Ovaj izvještaj \"nulira\" vrijednosti!  Želite li nastaviti?"});
    std::vector<ZapisDnevnika> z = zapisi(); // newest first
    ASSERT_EQ(z.size(), 4u);
    struct Ocekivano {
        const char* vrsta;
        const char* broj;
        const char* datoteka;
    } ocekivano[] = {{"periodicni", "1000", "StampatiPeriodicniIzvjestaj.xml"},
                     {"presjek", "750", "StampatiPresjekStanja.xml"},
                     {"dnevni", "500", "StampatiDnevniIzvjestaj.xml"},
                     {"prijava", "", "inicijalizacija.xml"}};
    // Newest first, so the periodic report comes first and the login last; the login's request
    // number is not checked.
    for (std::size_t i = 0; i < z.size(); ++i) {
        SCOPED_TRACE(ocekivano[i].vrsta);
        EXPECT_EQ(z[i].vrsta, ocekivano[i].vrsta);
        EXPECT_EQ(z[i].datoteka, ocekivano[i].datoteka);
        if (*ocekivano[i].broj) {
            EXPECT_EQ(z[i].brojZahtjeva, ocekivano[i].broj);
        }
        EXPECT_EQ(z[i].ishod, "potvrdjeno");
        EXPECT_EQ(z[i].radnoMjesto, "kasa-2");
        EXPECT_NE(z[i].odgovor.find("KasaOdgovor"), std::string::npos);
    }
    // The period's start date appears in the periodic request as a date and time.
    EXPECT_NE(z[0].zahtjev.find("01.03.2026 00:00:00"), std::string::npos) << z[0].zahtjev;
    // The login request carries the operator number from the settings.
    EXPECT_NE(z[3].zahtjev.find("<BrojOperatora>4</BrojOperatora>"), std::string::npos) << z[3].zahtjev;
}

TEST_F(Dispatch, AReportRefusedOrNotAnsweredIsJournalledAsSuch) {
    postavke.varijanta = "tring";
    std::unique_ptr<FiskalniUredjaj> u = uredjaj(2);
    // The closing question answered "no": nothing is sent and nothing journalled.
    prompt.answers = {false};
    EXPECT_FALSE(u->dnevni());
    EXPECT_TRUE(commandFolderEmpty());
    EXPECT_TRUE(zapisi().empty());

    // Each fault maps to its journal outcome: an error answer to greska, a stopped service to
    // povuceno, and a missing answer to bez_odgovora. Each ends with the generic failure message.
    struct Slucaj {
        Fault fault;
        const char* ishod;
    } slucajevi[] = {{Fault::errorAnswer, "greska"},
                     {Fault::serviceStopped, "povuceno"},
                     {Fault::noAnswer, "bez_odgovora"}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ishod);
        sim->setFault(s.fault, 1);
        prompt.messages.clear();
        EXPECT_FALSE(u->presjek());
        EXPECT_EQ(prompt.messages.back(), "Neuspješna komanda!");
        EXPECT_EQ(zapisi().front().ishod, s.ishod);
        EXPECT_EQ(zapisi().front().vrsta, "presjek");
    }
    // The login when the settings do not ask for it sends nothing.
    postavke.tringPrijava = false;
    // Counted before a fresh device logs in, to show that the disabled login sends nothing yet
    // still reports success.
    const int prije = sim->requestsTaken();
    EXPECT_TRUE(uredjaj()->prijavaOperatora());
    EXPECT_EQ(sim->requestsTaken(), prije);
}

} // namespace

namespace {

// The journal window: newest first, readable kinds and outcomes, and the unsettled entries
// (the ones that block a second receipt) on their own.
TEST_F(Dispatch, TheJournalWindowShowsEveryEntryAndTheUnsettledOnes) {
    // Workstation kasa-3 keeps these entries apart from kasa-2's.
    FiskalniDnevnik dnevnik(*prodaja, "kasa-3");
    struct Slucaj {
        const char* vrsta;
        const char* ishod; // nullptr: sent, never answered
        int broj;
        bool neizvjestan;
        const char* opis;
    } slucajevi[] = {
        {"racun", "potvrdjeno", 17, false, "potvrđeno"},
        {"racun", nullptr, 0, true, "poslano, bez odgovora"},
        {"povrat", "bez_odgovora", 0, true, "odustalo od čekanja (uređaj je zahtjev preuzeo)"},
        {"racun", "neispravan_broj", 0, true, "potvrđeno s neispravnim brojem"},
        {"unos_novca", "povuceno", 0, false, "odustalo, zahtjev povučen"},
        {"dnevni", "greska", 0, false, "uređaj javio grešku"},
    };
    // Each case gets the next document number from 101; its string is also passed as the request
    // value that column 2 shows.
    int dokument = 100;
    for (const Slucaj& s : slucajevi) {
        ++dokument;
        const int id = dnevnik.upisiZahtjev(dokument, s.vrsta, "f.xml", std::to_string(dokument), "<Z/>");
        // A null outcome leaves the entry sent but never answered.
        if (s.ishod) dnevnik.upisiOdgovor(id, s.ishod, "<KasaOdgovor/>", s.broj);
    }
    PregledFiskalnogDnevnika pregled(dnevnik);
    ASSERT_EQ(pregled.brojRedova(), std::size(slucajevi));
    std::vector<std::string> neizvjesni;
    for (std::size_t i = 0; i < std::size(slucajevi); ++i) {
        // The window lists newest first, so row i is the case written i-th from the end.
        const Slucaj& s = slucajevi[std::size(slucajevi) - 1 - i]; // newest first
        SCOPED_TRACE(i);
        EXPECT_EQ(pregled.celija(i, 1), PregledFiskalnogDnevnika::opisVrste(s.vrsta));
        EXPECT_EQ(pregled.celija(i, 4), s.opis);
        // Column 5 is empty when the number is 0.
        EXPECT_EQ(pregled.celija(i, 5), s.broj ? std::to_string(s.broj) : "");
        EXPECT_EQ(pregled.celija(i, 7), "kasa-3");
        // Unsettled rows are those with no answer, with bez_odgovora, or with neispravan_broj;
        // their column 2 values make the expected filtered list.
        if (s.neizvjestan) neizvjesni.push_back(pregled.celija(i, 2));
    }
    EXPECT_EQ(PregledFiskalnogDnevnika::opisVrste("povrat"), "povrat (reklamacija)");
    pregled.samoNeizvjesni(true);
    std::vector<std::string> prikazani;
    for (std::size_t i = 0; i < pregled.brojRedova(); ++i)
        prikazani.push_back(pregled.celija(i, 2));
    EXPECT_EQ(prikazani, neizvjesni);
    // A new entry shows after "Osvježi".
    dnevnik.upisiZahtjev(200, "racun", "f.xml", "200", "<Z/>");
    EXPECT_EQ(pregled.brojRedova(), neizvjesni.size());
    pregled.osvjezi();
    EXPECT_EQ(pregled.brojRedova(), neizvjesni.size() + 1);
    EXPECT_EQ(pregled.celija(0, 2), "200");
}

} // namespace
