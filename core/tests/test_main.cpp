// The main of the test executables: each works in databases of its own on the test server.

#include "core/tests/test_database.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    velmora::testing::useOwnDatabases(argv[0]);
    return RUN_ALL_TESTS();
}
