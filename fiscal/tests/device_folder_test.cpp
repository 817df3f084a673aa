/*
 * Checks how deviceFolder and deviceFile turn a device folder setting into a path: drive-letter
 * settings are mapped under VELMORA_HOME, lowercased, with backslashes as slashes and no trailing
 * separator, while native paths pass through unchanged. The fixture pins VELMORA_HOME for each
 * test and puts the earlier state back afterwards.
 */
#include "fiscal/device_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using velmora::fiscal::deviceFile;
using velmora::fiscal::deviceFolder;

class DeviceFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* home = std::getenv("VELMORA_HOME");
        // saved_ stays empty when the variable was unset, so TearDown knows to remove it rather
        // than restore it.
        saved_ = home ? home : "";
        setenv("VELMORA_HOME", "/srv/fiskal-test", 1);
    }
    void TearDown() override {
        if (saved_.empty())
            unsetenv("VELMORA_HOME");
        else
            setenv("VELMORA_HOME", saved_.c_str(), 1);
    }
    std::string saved_;
};

// Native paths keep their case and trailing slash, as the fifth case shows, while drive-letter
// settings lose both.
TEST_F(DeviceFolder, SettingsMapIntoTheDataFolderOrStayNative) {
    struct Case {
        const char* setting = nullptr;
        const char* folder = nullptr;
    } cases[] = {
        {"c:\\tring\\xml\\", "/srv/fiskal-test/tring/xml"},
        {"c:\\tring\\xml\\odgovori\\", "/srv/fiskal-test/tring/xml/odgovori"},
        // The same folder typed in capitals or without the closing separator.
        {"C:\\TRING\\XML\\Odgovori", "/srv/fiskal-test/tring/xml/odgovori"},
        {"c:\\hcp", "/srv/fiskal-test/hcp"},
        {"/var/spool/Tring/XML/", "/var/spool/Tring/XML/"},
        {"/var/spool/Tring/Odgovori", "/var/spool/Tring/Odgovori"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deviceFolder(c.setting).string(), c.folder) << c.setting;
}

// Only the folder part is lowercased; the names appended after it stay as given, e.g. Komanda.XML.
TEST_F(DeviceFolder, FixedNamesKeepTheirCase) {
    EXPECT_EQ(deviceFile("C:\\TRING\\XML\\", {"StampatiReklamiraniRacun.xml"}).string(),
              "/srv/fiskal-test/tring/xml/StampatiReklamiraniRacun.xml");
    EXPECT_EQ(deviceFile("c:\\hcp", {"TO_FP", "Komanda.XML"}).string(),
              "/srv/fiskal-test/hcp/TO_FP/Komanda.XML");
    EXPECT_EQ(deviceFile("/opt/Tring/xml", {"unosnovca.xml"}).string(), "/opt/Tring/xml/unosnovca.xml");
}

// Blank settings and any .. component are refused in both setting styles.
TEST_F(DeviceFolder, RefusesEmptyAndEscapingSettings) {
    for (const char* setting : {"", "   ", "c:\\tring\\..\\..\\etc\\", "/srv/../etc/"})
        EXPECT_THROW(deviceFolder(setting), std::invalid_argument) << '"' << setting << '"';
}

} // namespace
