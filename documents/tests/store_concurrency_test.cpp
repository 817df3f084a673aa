// Storing documents from several processes at once, and a store killed at every step.
// Each child process is one workstation with its own connections and working database.

#include "core/tests/scratch_company.h"
#include "core/tests/test_database.h"
#include "documents/tests/workstation_window.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;

constexpr int firmaId = 953;
const char* const baza = "prodaja_953_2026";
constexpr int najviseRadnika = 4;

std::string radnaBaza(int radnik) {
    return "t_radna_953_" + std::to_string(radnik);
}

// One workstation of the company.
struct Radnik : velmora::testing::WorkstationWindow {
    explicit Radnik(const std::string& radnaBaza) : WorkstationWindow(baza, radnaBaza) {}
};

// Runs `posao` in a child process; answers its wait status. The child never returns into
// the test framework: it ends with _exit (0 when `posao` returned true) or by a signal.
template <typename Posao> pid_t pokreni(Posao posao) {
    pid_t dijete = fork();
    if (dijete == 0) {
        bool uspjeh = false;
        try {
            uspjeh = posao();
        } catch (const std::exception& greska) {
            std::fprintf(stderr, "child %d: %s\n", getpid(), greska.what());
        }
        _exit(uspjeh ? 0 : 1);
    }
    return dijete;
}

std::int64_t broj(const std::string& sql) {
    return velmora::testing::connectToTestServer(baza)->query(sql).rows()[0][0].asInt();
}

int sacekaj(pid_t dijete) {
    int status = 0;
    waitpid(dijete, &status, 0);
    return status;
}

class Storing : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::vector<std::string> radne;
        for (int i = 0; i < najviseRadnika; ++i)
            radne.push_back(radnaBaza(i));
        firmaTesta =
            std::make_unique<velmora::testing::ScratchCompany>(firmaId, "Skladištenje d.o.o.", 2026, radne);
        auto prodaja = velmora::testing::connectToTestServer(baza);
        prodaja->execute("insert into partner(id,naziv,rokpldana) values(1,'Kupac d.o.o.',15)");
        prodaja->execute("create table t_veza(dokumentid int, opis varchar(500)) engine=InnoDB");
    }
    static void TearDownTestSuite() { firmaTesta.reset(); }
    void SetUp() override {
        firmaTesta->removeDocuments();
        velmora::testing::connectToTestServer(baza)->execute("delete from t_veza");
    }

    static inline std::unique_ptr<velmora::testing::ScratchCompany> firmaTesta;
};

// Invoices, delivery notes, complaints (KIF like invoices) and pro-forma invoices (no KIF
// number), in turn. (An invoiced delivery note takes the number of the delivery note it
// comes from, so it is not numbered anew here.)
constexpr int vrste[] = {1, 3, 5, 2};

void ocekujJedinstveneBrojeve(int radnika, int dokumenata) {
    SCOPED_TRACE(std::to_string(radnika) + " workstations");
    EXPECT_EQ(broj("select count(*) from dokument"), radnika * dokumenata);
    EXPECT_EQ(broj("select count(*) from (select 1 from dokument group by vdokid, extbrojdok "
                   "having count(*)>1) d"),
              0)
        << "duplicate document numbers";
    EXPECT_EQ(broj("select count(*) from (select 1 from dokument where kif_id=1 group by kif_rbr "
                   "having count(*)>1) d"),
              0)
        << "duplicate KIF numbers";
    // A number is either the free proposal or the next one at storing: no sequence skips one.
    EXPECT_EQ(
        broj("select count(*) from (select vdokid, count(*) n, max(1*substring_index(extbrojdok,'/',1)) m "
             "from dokument group by vdokid having n<>m) d"),
        0)
        << "a document number sequence has a gap";
    EXPECT_EQ(broj("select count(*) - max(kif_rbr) from dokument where kif_id=1"), 0) << "the KIF has a gap";
    EXPECT_EQ(broj("select count(*) from dokument where vdokid=2 and (kif_id<>0 or kif_rbr<>0)"), 0);
}

TEST_F(Storing, ConcurrentWorkstationsNeverStoreOneNumberTwice) {
    constexpr int dokumenata = 200;
    for (int radnika : {2, 4}) {
        SetUp();
        std::vector<pid_t> djeca;
        for (int r = 0; r < radnika; ++r) {
            djeca.push_back(pokreni([r] {
                Radnik radnik(radnaBaza(r));
                for (int i = 0; i < dokumenata; ++i) {
                    radnik.noviDokument(vrste[(r + i) % 4]);
                    if (!radnik.prozor->skloniDokument()) {
                        // What the workstation was told, for the failure's report.
                        for (const std::string& poruka : radnik.prompt.messages)
                            std::fprintf(stderr, "workstation %d, document %d: %s\n", r, i, poruka.c_str());
                        return false;
                    }
                }
                return true;
            }));
        }
        for (pid_t dijete : djeca) {
            const int status = sacekaj(dijete);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a workstation failed to store";
        }
        ocekujJedinstveneBrojeve(radnika, dokumenata);
    }
}

// The number a workstation was shown is taken meanwhile: the document gets the next free
// one and says so, for the document number and for the KIF number alike.
TEST_F(Storing, ANumberTakenMeanwhileIsReplacedWithAMessage) {
    Radnik a(radnaBaza(0));
    Radnik b(radnaBaza(1));
    a.noviDokument(1);
    const int drugi = b.noviDokument(1);
    const std::string predlozen = b.prozor->zaglavlje().field("extbrojdok").asString();
    ASSERT_EQ(a.prozor->zaglavlje().field("kif_rbr").asInt(), 1);
    ASSERT_EQ(b.prozor->zaglavlje().field("kif_rbr").asInt(), 1);
    ASSERT_TRUE(a.prozor->skloniDokument());
    ASSERT_TRUE(b.prozor->skloniDokument());
    const std::string novi = "2" + predlozen.substr(predlozen.find('/'));
    EXPECT_EQ(b.prompt.messages, std::vector<std::string>{"UPOZORENJE: Niste štampali fiskalni isječak!"});
    EXPECT_EQ(
        b.prozor->obavjestenja().tekst(),
        "Broj dokumenta " + predlozen +
            " je u međuvremenu dodijeljen drugom dokumentu.\r\nDokument dobija broj " + novi +
            ".\r\nKIF broj 1 je u međuvremenu dodijeljen drugom dokumentu.\r\nDokument dobija KIF broj 2.")
        << "both new numbers are told in the notice line";
    auto stored = velmora::testing::connectToTestServer(baza)->query(
        "select extbrojdok, kif_rbr from dokument where id=" + std::to_string(drugi));
    EXPECT_EQ(stored.at(0, "extbrojdok").asString(), novi);
    EXPECT_EQ(stored.at(0, "kif_rbr").asInt(), 2);
}

// A store killed at each of its steps leaves the stored document as it was before the
// store or as the store made it, header, items and linked calculation together.
TEST_F(Storing, AStoreKilledAtAnyStepLeavesTheOldOrTheNewDocument) {
    struct Korak {
        const char* tacka;
        bool nova; // the new version is stored
    } koraci[] = {
        {"store.after-delete", false},   {"store.after-header", false},     {"store.after-articles", false},
        {"store.after-services", false}, {"store.after-stock-link", false}, {"store.after-commit", true},
    };
    // The linked calculation is rebuilt inside the store: here it records the version it saw.
    auto vezi = [](Radnik& r) {
        r.prozor->postaviVezeSaSkladistem(
            [&r](int id, Prompt&) {
                r.firma.konekcija().execute("insert into t_veza select id, opis from dokument where id=" +
                                            std::to_string(id));
                return true;
            },
            [](int) {});
    };
    Radnik r(radnaBaza(0));
    vezi(r);
    for (const Korak& k : koraci) {
        SCOPED_TRACE(k.tacka);
        const int id = r.noviDokument(1, "prva verzija");
        ASSERT_TRUE(r.prozor->skloniDokument());
        // The working copy of the second version: another remark, a second item and a service.
        r.prompt.answers = {false};
        r.prozor->ispraviDokument(id);
        const std::string sid = std::to_string(id);
        r.radna.konekcija().execute("update dokument set opis='druga verzija' where id=" + sid);
        r.radna.konekcija().execute(
            "insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(" + sid +
            ",1,1,10,1.7,11.7)");
        r.radna.konekcija().execute(
            "insert into usldok(dokumentid,uslugaid,kolicina,cijena,porez,iznos) values(" + sid +
            ",1,1,100,17,117)");

        const int status = sacekaj(pokreni([&] {
            setenv("VELMORA_FAULT_POINT", k.tacka, 1);
            Radnik dijete(radnaBaza(0));
            vezi(dijete);
            dijete.prompt.answers = {true}; // continue with the working copy
            dijete.prozor->ispraviDokument(id);
            return dijete.prozor->skloniDokument();
        }));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the store did not pass the point";

        EXPECT_EQ(broj("select count(*) from dokument where id=" + sid), 1) << "the document vanished";
        const std::string opis = k.nova ? "druga verzija" : "prva verzija";
        EXPECT_EQ(broj("select count(*) from dokument where opis='" + opis + "' and id=" + sid), 1);
        EXPECT_EQ(broj("select count(*) from artdok where dokumentid=" + sid), k.nova ? 2 : 1);
        EXPECT_EQ(broj("select count(*) from usldok where dokumentid=" + sid), k.nova ? 1 : 0);
        EXPECT_EQ(broj("select count(*) from t_veza where opis='druga verzija' and dokumentid=" + sid),
                  k.nova ? 1 : 0);
        // Whatever the child held (the number locks) went with it: storing goes on.
        r.prompt.answers = {true};
        r.prozor->ispraviDokument(id);
        ASSERT_TRUE(r.prozor->skloniDokument());
        EXPECT_EQ(broj("select count(*) from artdok where dokumentid=" + sid), 2);
    }
}

} // namespace
