#include "core/db/connection.h"
#include "core/paths.h"
#include "core/shipped_data.h"
#include "core/tests/scratch_company.h"
#include "core/tests/test_database.h"
#include "core/tests/zip_entries.h"
#include "core/workbook.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;
namespace fs = std::filesystem;
namespace support = velmora::testing;

class ShippedData : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmora_shipped_data_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Lays the files into `home` in a child process; its exit status as waitpid gives it.
    static pid_t layInChild(const fs::path& home, const char* fault) {
        pid_t child = fork();
        if (child == 0) {
            setenv("VELMORA_HOME", home.c_str(), 1);
            if (fault) setenv("VELMORA_FAULT_POINT", fault, 1);
            try {
                polozInstalacioneFajlove();
            } catch (const std::exception&) {
                _exit(1);
            }
            _exit(0);
        }
        return child;
    }
    static int wait(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    // Every file under home: relative path -> bytes.
    static std::map<std::string, std::string> files(const fs::path& home) {
        std::map<std::string, std::string> all;
        if (!fs::exists(home)) return all;
        for (const auto& entry : fs::recursive_directory_iterator(home))
            if (entry.is_regular_file())
                all[fs::relative(entry.path(), home).string()] = support::fileBytes(entry.path());
        return all;
    }
    // What a complete laying gives: every shipped file of the three folders.
    static std::map<std::string, std::string> shipped() {
        std::map<std::string, std::string> all;
        for (const char* folder : {"deftabele", "sql_fajlovi", "obrasci"})
            for (const auto& entry : fs::directory_iterator(shippedDataFolder() / folder)) {
                const std::string extension = entry.path().extension().string();
                if (extension == ".sql" || extension == ".xlsx" || extension == ".xlsm")
                    all[(fs::path("tevos") / folder / entry.path().filename()).string()] =
                        support::fileBytes(entry.path());
            }
        return all;
    }

    fs::path folder_;
};

// The shipped templates are laid where "c:\tevos\obrasci\" maps, as they are, with the
// form's labels and empty boxes; a template the installation already has is kept.
TEST_F(ShippedData, TheShippedTemplatesAreLaidIntoTheDataFolder) {
    const char* home = std::getenv("VELMORA_HOME");
    const std::string savedHome = home ? home : "";
    setenv("VELMORA_HOME", (folder_ / "home").c_str(), 1);
    const fs::path own = mapWindowsPath("c:\\tevos\\obrasci\\dpdv.xlsx");
    fs::create_directories(own.parent_path());
    std::ofstream(own) << "vlastiti obrazac";
    polozInstalacioneFajlove();
    const fs::path xlsm = mapWindowsPath("c:\\tevos\\obrasci\\dpdv.xlsm");
    const std::string laid = fs::exists(xlsm) ? support::fileBytes(xlsm) : "";
    const std::string ownAfter = support::fileBytes(own);
    if (savedHome.empty())
        unsetenv("VELMORA_HOME");
    else
        setenv("VELMORA_HOME", savedHome.c_str(), 1);

    EXPECT_EQ(xlsm, folder_ / "home" / "tevos" / "obrasci" / "dpdv.xlsm");
    EXPECT_TRUE(laid == support::fileBytes(shippedDataFolder() / "obrasci" / "dpdv.xlsm"));
    EXPECT_EQ(ownAfter, "vlastiti obrazac");
    for (const char* name : {"dpdv.xlsx", "dpdv.xlsm"}) {
        const Workbook book = Workbook::open(shippedDataFolder() / "obrasci" / name);
        const Sheet& sheet = book.sheet("Obrazac DPDV");
        EXPECT_EQ(sheet.cell("A1"), "DODATAK UZ PDV PRIJAVU") << name;
        EXPECT_EQ(sheet.cell("A4"), "NAZIV:") << name;
        EXPECT_EQ(sheet.cell("K40"), "ODGOVORNO LICE (potpis i pečat)") << name;
        for (const char* box : {"B4", "F5", "Q5", "J7", "Q8", "F13", "L22", "F38", "B41", "E41", "K41"})
            EXPECT_EQ(sheet.cell(box), std::nullopt) << name << " " << box;
    }
}

// A process killed after copying a file aside leaves nothing under the file's name, so the
// next start lays it whole (a half-written template would otherwise be kept for good).
TEST_F(ShippedData, AProcessKilledWhileLayingLeavesNoHalfFile) {
    const fs::path home = folder_ / "killed";
    const int status = wait(layInChild(home, "shipped_data.copied"));
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto expected = shipped();
    std::size_t laid = 0;
    for (const auto& [name, bytes] : files(home)) {
        if (fs::path(name).extension() == ".tmp") continue;
        ++laid;
        ASSERT_TRUE(expected.count(name)) << name;
        EXPECT_TRUE(expected.at(name) == bytes) << name;
    }
    EXPECT_EQ(laid, 0u);

    const int again = wait(layInChild(home, nullptr));
    ASSERT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0);
    auto after = files(home);
    std::erase_if(after, [](const auto& f) { return fs::path(f.first).extension() == ".tmp"; });
    EXPECT_TRUE(after == expected);
}

// Several processes laying the files into one empty folder at once all succeed, and every
// file is the shipped one with no copy left aside.
TEST_F(ShippedData, ProcessesLayingAtOnceAllSucceed) {
    const fs::path home = folder_ / "together";
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(layInChild(home, nullptr));
    for (pid_t child : children) {
        const int status = wait(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_TRUE(files(home) == shipped());
}

// The layouts a newer program ships reach a company created by an older one, and only those.
std::int64_t number(db::Connection& conn, const std::string& sql) {
    return conn.query(sql).rows().at(0).at(0).asInt();
}

TEST(NoviIsporuceniIzvjestaji, ReachAnOlderCompanyAndLeaveItsOwnLayoutsAlone) {
    const velmora::testing::ScratchCompany firma(926, "Starija firma d.o.o.", 2026);
    auto conn = velmora::testing::connectToTestServer(firma.database("prodaja"));
    dodajNoveIsporuceneIzvjestaje(*conn); // whatever the company got at its creation, now all
    EXPECT_TRUE(dodajNoveIsporuceneIzvjestaje(*conn).empty()) << "nothing is added twice";
    const std::int64_t stavkiKUFa = number(*conn, "select count(*) from defiz where iid=1135");
    ASSERT_GT(stavkiKUFa, 0);

    // The company as an older program left it: without the KUF layout, with an invoice layout
    // of its own, and with an item of its own under a number the shipped KUF items use.
    const std::int64_t zauzetBroj = number(*conn, "select min(id) from defiz where iid=1135");
    conn->execute("delete from defiz where iid=1135");
    conn->execute("delete from izvjestaj where id=1135");
    conn->execute("update izvjestaj set naziv='Naša faktura', upitd='' where id=1");
    conn->execute("insert into defiz(id,iid,sekcija,opis) values(" + std::to_string(zauzetBroj) +
                  ",1,'h','naš natpis')");

    EXPECT_EQ(dodajNoveIsporuceneIzvjestaje(*conn), std::vector<int>{1135});
    EXPECT_EQ(number(*conn, "select count(*) from defiz where iid=1135"), stavkiKUFa);
    EXPECT_EQ(conn->query("select naziv from izvjestaj where id=1").rows().at(0).at(0).asString(),
              "Naša faktura");
    EXPECT_EQ(number(*conn, "select count(*) from izvjestaj where id=1 and upitd=''"), 1);
    EXPECT_EQ(number(*conn, "select iid from defiz where id=" + std::to_string(zauzetBroj)), 1);
    EXPECT_TRUE(dodajNoveIsporuceneIzvjestaje(*conn).empty());
}

} // namespace
