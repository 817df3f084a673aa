#include "core/fault_point.h"
#include "core/sinteticki_podatak.h"
#include "core/workstation.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;

TEST(TSintetickiPodatak, CellNamesGiveRowAndColumn) {
    struct Case {
        const char* cell = nullptr;
        int row, column;
    } cases[] = {{"A1", 1, 0},   {"Z10", 10, 25},  {"AA7", 7, 26},
                 {"az3", 3, 51}, {"BA12", 12, 52}, {"C", 0, 2}};
    for (const Case& c : cases) {
        TSintetickiPodatak cell(c.cell, db::Value("x"));
        EXPECT_EQ(cell.red, c.row) << c.cell;
        EXPECT_EQ(cell.kolona, c.column) << c.cell;
        EXPECT_EQ(cell.celija, c.cell);
    }
}

// The child passes two points; only the one named by VELMORA_FAULT_POINT kills it, by SIGKILL.
TEST(FaultPoint, KillsOnlyAtTheNamedPoint) {
    struct Case {
        const char* fault;
        bool killed;
        int reached; // exit code of a child that survives: how many points it passed
    } cases[] = {{"test.first", true, 0}, {"test.second", true, 0}, {"test.other", false, 2}, {"", false, 2}};
    for (const Case& c : cases) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("VELMORA_FAULT_POINT", c.fault, 1);
            int passed = 0;
            faultPoint("test.first");
            ++passed;
            faultPoint("test.second");
            ++passed;
            _exit(passed);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.killed) {
            ASSERT_TRUE(WIFSIGNALED(status)) << c.fault;
            EXPECT_EQ(WTERMSIG(status), SIGKILL) << c.fault;
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << c.fault;
            EXPECT_EQ(WEXITSTATUS(status), c.reached) << c.fault;
        }
    }
}

// The register keeps 60 characters of a workstation's name; velmora-cli's name is the
// workstation's with " (velmora-cli)" after it, shortened in front of that, and no name ends
// inside a letter.
TEST(WorkstationName, KeepsToSixtyBytesAndNeverCutsALetter) {
    const std::string a45(45, 'a'), a46(46, 'a'), a59(59, 'a'), a60(60, 'a');
    const struct Case {
        const char* name;
        std::string set, window, script;
    } cases[] = {
        {"short", "kasa-1/ana", "kasa-1/ana", "kasa-1/ana (velmora-cli)"},
        {"long", std::string(70, 'a'), a60, a46 + " (velmora-cli)"},
        {"letter_at_the_window_cut", a59 + "ž", a59, a46 + " (velmora-cli)"},
        {"letter_at_the_script_cut", a45 + "čć", a45 + "čć", a45 + " (velmora-cli)"},
    };
    for (const Case& c : cases) {
        setenv("VELMORA_WORKSTATION", c.set.c_str(), 1);
        EXPECT_EQ(workstationName(), c.window) << c.name;
        EXPECT_EQ(workstationName("velmora-cli"), c.script) << c.name;
    }
    unsetenv("VELMORA_WORKSTATION");
}

} // namespace
