// The main of the test executables: each works in databases of its own on the test server,
// under the process locale the environment names (LC_ALL, LANG), as the window program runs.

#include "core/tests/test_database.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    velmora::testing::useOwnDatabases(argv[0]);
    return RUN_ALL_TESTS();
}
