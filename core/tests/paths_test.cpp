/*
 * Checks mapWindowsPath against a data folder fixed at /srv/velmora-test through VELMORA_HOME.
 * Drive letters go, backslashes and slashes both become slashes, a trailing separator is dropped,
 * and the TEVOS and TABELE folders come out lowercased while ZO_PRED_2012.xlsx keeps its case. A
 * path whose .. would climb out of the folder throws invalid_argument.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

class WindowsPaths : public ::testing::Test {
  protected:
    // The variable is saved and restored so that the fixed root does not reach other tests; an
    // unset variable comes back unset.
    void SetUp() override {
        const char* home = std::getenv("VELMORA_HOME");
        saved_ = home ? home : "";
        setenv("VELMORA_HOME", "/srv/velmora-test", 1);
    }
    void TearDown() override {
        if (saved_.empty()) unsetenv("VELMORA_HOME");
        else setenv("VELMORA_HOME", saved_.c_str(), 1);
    }
    std::string saved_;
};

TEST_F(WindowsPaths, MapIntoTheDataFolder) {
    struct Case {
        const char* windows = nullptr;
        const char* mapped = nullptr;
    } cases[] = {
        {"c:\\tevos\\deftabele\\artikal.sql", "/srv/velmora-test/tevos/deftabele/artikal.sql"},
        {"C:\\TEVOS\\TABELE\\prenos.sql", "/srv/velmora-test/tevos/tabele/prenos.sql"},
        {"\\tevos\\deftabele\\", "/srv/velmora-test/tevos/deftabele"},
        {"c:\\tevos\\zavrsni\\f1\\ZO_PRED_2012.xlsx", "/srv/velmora-test/tevos/zavrsni/f1/ZO_PRED_2012.xlsx"},
        {"c:/tring/xml/", "/srv/velmora-test/tring/xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(velmora::mapWindowsPath(c.windows).string(), c.mapped) << c.windows;
}

TEST_F(WindowsPaths, RefuseToLeaveTheDataFolder) {
    EXPECT_THROW(velmora::mapWindowsPath("c:\\tevos\\..\\..\\etc\\passwd"), std::invalid_argument);
}

} // namespace
