// The main of the window tests: one application object that outlives every test and is
// destroyed before the toolkit's own globals (a static one would crash at exit). Like every
// test executable it works in databases of its own on the test server, under the process
// locale the environment names (the application object would set it anyway), with the
// toolkit's texts in Bosnian as the application has them.

#include "core/tests/test_database.h"
#include "ui/bosanski_qt.h"

#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    velmora::testing::useOwnDatabases(argv[0]);
    // Window tests need no screen; the build lists their tests without one, too.
#ifdef VELMORA_TEST_SCREEN
    // An executable that checks how windows fit a screen brings that screen with it.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELMORA_TEST_SCREEN);
#else
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication application(argc, argv);
    velmora::ui::ugradiBosanskiQt(application);
    return RUN_ALL_TESTS();
}
