// A document left open when the program died: the next start offers it, and it is either
// continued and stored or given up without a trace among the company's documents. The
// program is killed for real: a child process runs it until a fault point, where it raises
// SIGKILL on itself.

#include "core/db/data_set.h"
#include "core/radna_baza_firme.h"
#include "documents/draft_registry.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"
#include "shell/glavni_prozor.h"
#include "shell/izbor_firme.h"
#include "shell/tests/shell_fixture.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;
using namespace velmora::documents;
using namespace velmora::shell;
using velmora::testing::RecordingPrompt;

constexpr const char* radnaBaza = "t_radna_nezavrseni";
// Where the documents of company 966 are open.
const std::string radnaFirme = radnaBazaFirme(radnaBaza, "prodaja_966_2026");

class NezavrseniDokument : public velmora::testing::ShellFixture {
  protected:
    // The modules and main window of one run of the program for company 966, year 2026.
    struct Run : velmora::testing::ProgramRun {

        explicit Run(std::deque<bool> odgovori = {}) { prompt.answers = std::move(odgovori); }
        bool start(int firma = 966) {
            forma.registrujParametre({std::to_string(firma), "2026"});
            if (!forma.FormCreate([](TFormIzborFirme&) { return false; })) return false;
            forma.FormActivate();
            return true;
        }
        // A new invoice for partner 1 with its header confirmed.
        int noviDokument() {
            ProzorDokumenta& d = forma.dokument();
            d.zapocniNoviDokument();
            d.izlazIzVrsteDokumenta();
            d.izlazIzDatuma();
            d.zaglavlje().setField("partnerid", "1");
            d.izlazIzPartnera();
            d.izlazIzRoka();
            d.potvrdiZaglavlje();
            forma.dokumentPromijenjen();
            return static_cast<int>(d.zaglavlje().field("id").asInt());
        }
        void dodajArtikal(int artikal, const char* kolicina) {
            StavkeDokumenta& s = forma.stavke();
            s.novaStavkaArtikla();
            s.izaberiArtikal(artikal);
            s.ulazUBrojPaketa();
            s.artikli().setField("kolicina", kolicina);
            s.izlazIzKolicineIliCijene(StranicaStavki::artikli);
            s.potvrdiStavkuArtikla();
        }
    };

    NezavrseniDokument() { ids = {966, 967}; }

    void SetUp() override {
        if (const char* radna = std::getenv("VELMORA_WORKING_DATABASE")) radnaPrije = radna;
        setenv("VELMORA_WORKING_DATABASE", radnaBaza, 1);
        setenv("VELMORA_WORKSTATION", "stanica-a", 1);
        unsetenv("VELMORA_FAULT_POINT");
        ShellFixture::SetUp();
        dropWorkingDatabases();
        registrujSaKatalogom(966);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        dropWorkingDatabases();
        // The executable's own working database again, as the test main set it.
        if (radnaPrije.empty())
            unsetenv("VELMORA_WORKING_DATABASE");
        else
            setenv("VELMORA_WORKING_DATABASE", radnaPrije.c_str(), 1);
        unsetenv("VELMORA_WORKSTATION");
    }
    std::string radnaPrije;

    static void dropWorkingDatabases() {
        for (const std::string& baza :
             {std::string(radnaBaza), radnaFirme, radnaBazaFirme(radnaBaza, "prodaja_967_2026")})
            connectToTestServer()->execute("drop database if exists " + baza);
    }

    static std::unique_ptr<db::Connection> connectToTestServer(const std::string& baza = {}) {
        return velmora::testing::connectToTestServer(baza);
    }
    void registrujSaKatalogom(int id) {
        registruj(id, "Prekid " + std::to_string(id) + " d.o.o.", 2026);
        ucitajDemoPodatke(*connectToTestServer("prodaja_" + std::to_string(id) + "_2026"));
    }

    // Runs `posao` in a child process as workstation `stanica` with the fault point set, and
    // answers whether the child was killed there (and not ended in any other way).
    static bool prekiniNaTacki(const char* tacka, const char* stanica, const std::function<void()>& posao) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("VELMORA_FAULT_POINT", tacka, 1);
            setenv("VELMORA_WORKSTATION", stanica, 1);
            try {
                posao();
            } catch (...) {
                _exit(3);
            }
            _exit(0); // the fault point was not reached
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // A draft of one invoice with two article items, killed right after the second item.
    static bool nacrtSaStavkama(const char* stanica, int firma = 966) {
        return prekiniNaTacki("item-confirmed", stanica, [firma] {
            unsetenv("VELMORA_FAULT_POINT");
            Run run;
            if (!run.start(firma)) _exit(2);
            run.noviDokument();
            run.dodajArtikal(1, "3");
            setenv("VELMORA_FAULT_POINT", "item-confirmed", 1);
            run.dodajArtikal(2, "2");
        });
    }

    static std::size_t redova(const std::string& baza, const std::string& upit) {
        return connectToTestServer(baza)->query(upit).size();
    }
    static std::size_t rezervacija() {
        return redova("prodaja_966_2026", "select id from dokument where primjedba like '#rezervisan id#%'");
    }
};

TEST_F(NezavrseniDokument, ContinuedDraftReopensWithItsItemsAndIsStored) {
    ASSERT_TRUE(nacrtSaStavkama("stanica-a"));
    ASSERT_EQ(rezervacija(), 1u) << "the killed program left its placeholder";
    ASSERT_EQ(redova(radnaFirme, "select id from artdok"), 2u);

    Run run({true});
    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.prompt.questions.size(), 1u);
    EXPECT_EQ(run.prompt.questions[0].rfind("Pronađen je nezavršen dokument (", 0), 0u)
        << run.prompt.questions[0];
    EXPECT_NE(run.prompt.questions[0].find("Trgovina Čaršija d.o.o."), std::string::npos)
        << run.prompt.questions[0];
    EXPECT_NE(run.prompt.questions[0].find("Nastaviti rad na njemu?"), std::string::npos);
    EXPECT_EQ(run.forma.stanje(), StanjeProzora::laviranje);
    EXPECT_TRUE(run.forma.dokumentPanelPrikazan());
    EXPECT_TRUE(run.forma.stavka("Skloni (ažuriraj)")->omogucena);
    EXPECT_EQ(run.forma.dokument().zaglavlje().field("partnerid").asInt(), 1);
    EXPECT_EQ(run.forma.stavke().artikli().recordCount(), 2u);
    EXPECT_DOUBLE_EQ(run.forma.dokument().zaglavlje().field("uiznos").asDouble(), 3 * 4.68 + 2 * 2.34);

    const int id = static_cast<int>(run.forma.dokument().zaglavlje().field("id").asInt());
    ASSERT_TRUE(run.forma.dokument().skloniDokument());
    const std::string kod = std::to_string(id);
    EXPECT_EQ(redova("prodaja_966_2026", "select id from artdok where dokumentid=" + kod), 2u);
    EXPECT_EQ(redova("prodaja_966_2026", "select id from dokument where partnerid=1 and id=" + kod), 1u);
    EXPECT_EQ(rezervacija(), 0u) << "the stored document replaced its placeholder";
    EXPECT_EQ(redova(radnaFirme, "select id from dokument"), 0u);
    EXPECT_EQ(redova(radnaFirme, "select * from draft_owner"), 0u);

    Run ponovo;
    ASSERT_TRUE(ponovo.start());
    EXPECT_TRUE(ponovo.prompt.questions.empty()) << "nothing is left to offer";
}

TEST_F(NezavrseniDokument, DiscardedDraftLeavesNoTraceAndBlocksNoNumber) {
    ASSERT_TRUE(prekiniNaTacki("header-confirmed", "stanica-a", [] {
        Run run;
        if (!run.start()) _exit(2);
        run.noviDokument();
    }));
    const db::ResultSet prije = connectToTestServer("prodaja_966_2026")->query("select id from dokument");
    ASSERT_EQ(prije.size(), 1u);
    const std::int64_t odbaceni = prije.at(0, "id").asInt();

    Run run({false});
    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.prompt.questions.size(), 1u);
    EXPECT_EQ(run.forma.stanje(), StanjeProzora::nista);
    EXPECT_FALSE(run.forma.dokumentPanelPrikazan());
    for (const char* tabela : {"dokument", "artdok", "usldok"}) {
        EXPECT_EQ(redova("prodaja_966_2026", std::string("select * from ") + tabela), 0u) << tabela;
        EXPECT_EQ(redova(radnaFirme, std::string("select * from ") + tabela), 0u) << tabela;
    }
    EXPECT_EQ(redova(radnaFirme, "select * from draft_owner"), 0u);

    // The next document gets the first number and a new id.
    const int id = run.noviDokument();
    EXPECT_NE(id, odbaceni);
    EXPECT_EQ(run.forma.dokument().zaglavlje().field("extbrojdok").asString().rfind("1/", 0), 0u);
    ASSERT_TRUE(run.forma.dokument().skloniDokument());
    EXPECT_EQ(redova("prodaja_966_2026", "select * from dokument"), 1u);
}

// The payment term lives in the window only: the continued draft reads it back from its
// date and due date, and confirming its header again keeps the due date.
TEST_F(NezavrseniDokument, AContinuedDraftKeepsItsPaymentTerm) {
    using K = KontrolaProzora;
    ASSERT_TRUE(prekiniNaTacki("header-confirmed", "stanica-a", [] {
        Run run;
        if (!run.start()) _exit(2);
        ProzorDokumenta& d = run.forma.dokument();
        d.zapocniNoviDokument();
        d.izlazIzPolja(K::datum, "13.12.2026");
        d.izlazIzPolja(K::partner, "1");
        d.izlazIzPolja(K::rokDana, "15");
        d.potvrdiZaglavlje();
    }));

    Run run({true});
    ASSERT_TRUE(run.start());
    ProzorDokumenta& d = run.forma.dokument();
    ASSERT_EQ(d.stanje(), StanjeProzora::laviranje);
    EXPECT_EQ(d.rokDana, "15");
    d.ispraviZaglavlje();
    d.potvrdiZaglavlje();
    ASSERT_TRUE(d.skloniDokument());
    const db::ResultSet red =
        connectToTestServer("prodaja_966_2026")->query("select rok, opis from dokument");
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red.at(0, "rok").asString(), "2026-12-28");
    EXPECT_EQ(red.at(0, "opis").asString(), "Plaćanje po ugovoru u roku od 15 dana");
}

TEST_F(NezavrseniDokument, APrintedDraftKeepsItsStoredDocumentWhenDiscarded) {
    ASSERT_TRUE(prekiniNaTacki("item-confirmed", "stanica-a", [] {
        unsetenv("VELMORA_FAULT_POINT");
        Run run;
        if (!run.start()) _exit(2);
        const int id = run.noviDokument();
        run.dodajArtikal(1, "1");
        // "Pregledaj" commits the document to the company tables; the working copy stays open.
        if (!run.forma.dokument().azurirajDokument(id)) _exit(4);
        setenv("VELMORA_FAULT_POINT", "item-confirmed", 1);
        run.dodajArtikal(2, "1");
    }));
    Run run({false});
    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.prompt.questions.size(), 1u);
    EXPECT_EQ(redova("prodaja_966_2026", "select * from dokument"), 1u) << "the committed document stays";
    EXPECT_EQ(redova("prodaja_966_2026", "select * from artdok"), 1u) << "as it was committed";
    EXPECT_EQ(redova(radnaFirme, "select * from dokument"), 0u);
}

TEST_F(NezavrseniDokument, OnlyThisWorkstationsDraftsOfThisCompanyAreOffered) {
    ASSERT_TRUE(nacrtSaStavkama("stanica-b"));
    registrujSaKatalogom(967);
    {
        // Another workstation, and another company of this one, see nothing to offer.
        Run drugaStanica;
        ASSERT_TRUE(drugaStanica.start());
        EXPECT_TRUE(drugaStanica.prompt.questions.empty());
    }
    setenv("VELMORA_WORKSTATION", "stanica-b", 1);
    {
        Run drugaFirma;
        ASSERT_TRUE(drugaFirma.start(967));
        EXPECT_TRUE(drugaFirma.prompt.questions.empty());
    }
    EXPECT_EQ(rezervacija(), 1u) << "the other workstation's placeholder stays";
    EXPECT_EQ(redova(radnaFirme, "select * from dokument"), 1u) << "and so does its working copy";

    Run vlasnik({true});
    ASSERT_TRUE(vlasnik.start());
    ASSERT_EQ(vlasnik.prompt.questions.size(), 1u);
    EXPECT_EQ(vlasnik.forma.stavke().artikli().recordCount(), 2u);
}

// Two programs of one workstation at once (two windows, or a script creating documents):
// the one starting later neither offers nor gives up what the running one has open; once
// that one has ended without storing, its document is offered.
TEST_F(NezavrseniDokument, ADocumentOpenInARunningProgramIsLeftToIt) {
    auto prvi = std::make_unique<Run>();
    ASSERT_TRUE(prvi->start());
    const int id = prvi->noviDokument();
    prvi->dodajArtikal(1, "2");
    {
        Run drugi({false});
        ASSERT_TRUE(drugi.start());
        EXPECT_TRUE(drugi.prompt.questions.empty()) << "nothing is offered while its program runs";
        drugi.forma.dokument().ispraviDokument(id);
        ASSERT_FALSE(drugi.prompt.messages.empty());
        EXPECT_EQ(drugi.prompt.messages.back(),
                  "Ovaj dokument je upravo otvoren u drugom pokrenutom programu ove radne stanice.");
    }
    EXPECT_EQ(rezervacija(), 1u) << "the running program's placeholder stays";
    EXPECT_EQ(redova(radnaFirme, "select id from artdok where dokumentid=" + std::to_string(id)), 1u);
    ASSERT_TRUE(prvi->forma.dokument().skloniDokument()) << "and it stores its document as usual";
    EXPECT_EQ(redova("prodaja_966_2026", "select id from artdok where dokumentid=" + std::to_string(id)), 1u);

    // A program that ends with a document open (its session ends, as when it is killed).
    prvi->noviDokument();
    prvi.reset();
    Run treci({false});
    ASSERT_TRUE(treci.start());
    EXPECT_EQ(treci.prompt.questions.size(), 1u) << "the ended program's document is offered";
}

TEST_F(NezavrseniDokument, PlaceholdersWithoutAnOpenDocumentAreRemovedByTheirWorkstation) {
    auto prodaja = connectToTestServer("prodaja_966_2026");
    prodaja->execute(
        "insert into dokument(id,vdokid,partnerid,primjedba) values(40,0,0,'#rezervisan id# stanica-a'),"
        "(41,0,0,'#rezervisan id# stanica-b'),(42,1,1,'obična primjedba')");
    Run run;
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.prompt.questions.empty());
    const db::ResultSet ostali = prodaja->query("select id from dokument order by id");
    ASSERT_EQ(ostali.size(), 2u);
    EXPECT_EQ(ostali.at(0, "id").asInt(), 41) << "another workstation's placeholder may still be in use";
    EXPECT_EQ(ostali.at(1, "id").asInt(), 42);
}

// One workstation, two companies, the same document id in both: neither company's draft is
// reserved over, offered to, stored into or corrected from the other.
TEST_F(NezavrseniDokument, DraftsOfTwoCompaniesWithTheSameIdNeverMeet) {
    registrujSaKatalogom(967);
    ASSERT_TRUE(nacrtSaStavkama("stanica-a", 966));
    const std::int64_t nacrt966 =
        connectToTestServer(radnaFirme)->query("select id from dokument").at(0, "id").asInt();
    {
        Run druga;
        ASSERT_TRUE(druga.start(967));
        EXPECT_TRUE(druga.prompt.questions.empty()) << "company 966's draft is not offered to 967";
        const int id = druga.noviDokument();
        EXPECT_EQ(id, nacrt966) << "both companies number their documents from 1";
        druga.dodajArtikal(1, "1");
        ASSERT_TRUE(druga.forma.dokument().skloniDokument());
    }
    const std::string kod = std::to_string(nacrt966);
    EXPECT_EQ(redova("prodaja_967_2026", "select id from artdok where dokumentid=" + kod), 1u)
        << "967 stored its own item, not 966's two";
    const double ukupno967 = connectToTestServer("prodaja_967_2026")
                                 ->query("select uiznos from dokument where id=" + kod)
                                 .at(0, "uiznos")
                                 .asDouble();
    {
        // Correcting 967's stored document while 966 has a draft of the same id: no question
        // about a working copy, and the stored document is what is opened.
        Run ispravka;
        ASSERT_TRUE(ispravka.start(967));
        ispravka.forma.dokument().ispraviDokument(static_cast<int>(nacrt966));
        EXPECT_TRUE(ispravka.prompt.questions.empty()) << ispravka.prompt.questions.front();
        EXPECT_DOUBLE_EQ(ispravka.forma.dokument().zaglavlje().field("uiznos").asDouble(), ukupno967);
        EXPECT_EQ(ispravka.forma.stavke().artikli().recordCount(), 1u);
    }
    Run vlasnik({true});
    ASSERT_TRUE(vlasnik.start(966));
    ASSERT_EQ(vlasnik.prompt.questions.size(), 1u) << "966's draft waits for 966";
    EXPECT_EQ(vlasnik.forma.stavke().artikli().recordCount(), 2u);
    ASSERT_TRUE(vlasnik.forma.dokument().skloniDokument());
    EXPECT_EQ(redova("prodaja_966_2026", "select id from artdok where dokumentid=" + kod), 2u);
    EXPECT_EQ(redova("prodaja_967_2026", "select id from artdok where dokumentid=" + kod), 1u)
        << "and 967's document is untouched";
}

// The working database an earlier version shared among all companies: a draft it registered
// for this company moves to the company's own working database and is offered there; an id
// two companies registered there cannot be told apart and stays where it is.
TEST_F(NezavrseniDokument, DraftsOfTheSharedWorkingDatabaseMoveToTheirCompany) {
    auto zajednicka = connectToTestServer(radnaBaza);
    {
        documents::DraftRegistry(*zajednicka, "prodaja_966_2026", "stanica-a").add(7, false);
        documents::DraftRegistry(*zajednicka, "prodaja_966_2026", "stanica-a").add(8, false);
        documents::DraftRegistry(*zajednicka, "prodaja_967_2026", "stanica-a").add(8, false);
    }
    zajednicka.reset(); // the earlier program has ended: its locks are free
    auto radna = connectToTestServer(radnaBaza);
    radna->execute("insert into dokument(id,vdokid,partnerid,uiznos) values(7,1,1,7.02),(8,1,1,8)");
    radna->execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,iznos) values"
                   "(7,1,1,4,4.68),(7,2,1,2,2.34),(8,1,1,1,1)");
    connectToTestServer("prodaja_966_2026")
        ->execute("insert into dokument(id,vdokid,partnerid,uiznos) values(7,1,1,1),(8,1,1,1)");

    Run run({true});
    ASSERT_TRUE(run.start(966));
    ASSERT_EQ(run.prompt.questions.size(), 1u);
    EXPECT_NE(run.prompt.questions[0].find("iznos 7,02 KM"), std::string::npos) << run.prompt.questions[0];
    EXPECT_EQ(run.forma.dokument().zaglavlje().field("id").asInt(), 7);
    EXPECT_EQ(run.forma.stavke().artikli().recordCount(), 2u);
    EXPECT_EQ(redova(radnaBaza, "select id from dokument where id=7"), 0u) << "moved, not copied";
    EXPECT_EQ(redova(radnaBaza, "select id from artdok where dokumentid=7"), 0u);
    EXPECT_EQ(redova(radnaBaza, "select dokumentid from draft_owner where dokumentid=7"), 0u);
    EXPECT_EQ(redova(radnaBaza, "select id from dokument where id=8"), 1u) << "the ambiguous draft stays";
    EXPECT_EQ(redova(radnaBaza, "select dokumentid from draft_owner where dokumentid=8"), 2u);
    EXPECT_EQ(redova(radnaFirme, "select id from dokument where id=8"), 0u);
}

// A header the working copy refuses leaves no placeholder behind, and the next confirmation
// reserves an id anew.
TEST_F(NezavrseniDokument, AHeaderThatCannotBeWrittenLeavesNoPlaceholder) {
    Run run;
    ASSERT_TRUE(run.start());
    auto radna = connectToTestServer(radnaFirme);
    radna->execute("create trigger odbij_zaglavlje before insert on dokument for each row "
                   "signal sqlstate '45000' set message_text='zaglavlje odbijeno'");
    EXPECT_THROW(run.noviDokument(), db::DbError);
    EXPECT_EQ(rezervacija(), 0u);
    EXPECT_EQ(redova(radnaFirme, "select * from draft_owner"), 0u);
    radna->execute("drop trigger odbij_zaglavlje");

    run.forma.dokument().potvrdiZaglavlje();
    const int id = static_cast<int>(run.forma.dokument().zaglavlje().field("id").asInt());
    EXPECT_NE(id, 0);
    run.dodajArtikal(1, "1");
    ASSERT_TRUE(run.forma.dokument().skloniDokument());
    const db::ResultSet dokumenti =
        connectToTestServer("prodaja_966_2026")->query("select id, extbrojdok from dokument");
    ASSERT_EQ(dokumenti.size(), 1u);
    EXPECT_EQ(dokumenti.at(0, "id").asInt(), id);
    EXPECT_EQ(dokumenti.at(0, "extbrojdok").asString().rfind("1/", 0), 0u);
}

} // namespace
