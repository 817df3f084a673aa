/*
 * Tests the checks on a company's seller details. nedostajuPodaciFirme asks a lookup function for
 * each required setting and returns labels such as "JIB (JIB_JMB)" for those left empty.
 * obavjestOPodacimaFirme turns that list into a notice. Each parametrised case starts from the
 * demo company's complete settings and overwrites some of them. The other tests cover dopuniIz,
 * which fills only the empty fields from another set of details, and upisiPodatkeFirme, which
 * writes the non-empty fields into the parametar table unchanged.
 */
#include "admin/podaci_firme.h"
#include "core/parameter_store.h"
#include "core/table_ddl.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace velmora;
using namespace velmora::admin;

// Settings of a company whose seller details are all written.
std::map<std::string, std::string> potpuni() {
    std::map<std::string, std::string> p;
    // postavke() yields id and value pairs. A later pair with the same id overwrites an earlier
    // one in the map.
    for (const auto& [id, vrijednost] : PodaciFirme::demo("Primjer d.o.o.").postavke())
        p[id] = vrijednost;
    return p;
}

struct Case {
    const char* name;
    std::map<std::string, std::string> izmjene; // applied to the complete settings
    std::vector<std::string> nedostaju;
};

class MissingDetails : public ::testing::TestWithParam<Case> {};

TEST_P(MissingDetails, AreNamedWithTheirSetting) {
    auto postavke = potpuni();
    for (const auto& [id, vrijednost] : GetParam().izmjene)
        postavke[id] = vrijednost;
    // Any id missing from the map reads as an empty string, so a setting the demo never writes
    // counts the same as one written empty.
    const auto nedostaju = nedostajuPodaciFirme([&](const std::string& id) {
        auto it = postavke.find(id);
        return it == postavke.end() ? std::string() : it->second;
    });
    // The vectors are compared in order, so the checker must list missing details in the order
    // NothingWritten expects.
    EXPECT_EQ(nedostaju, GetParam().nedostaju);
    const std::string obavjest = obavjestOPodacimaFirme(nedostaju);
    // The notice is empty exactly when nothing is missing.
    EXPECT_EQ(obavjest.empty(), nedostaju.empty());
    for (const std::string& n : nedostaju)
        EXPECT_NE(obavjest.find(n), std::string::npos) << n;
    if (!obavjest.empty()) {
        EXPECT_NE(obavjest.find("Detalji firme"), std::string::npos);
        EXPECT_NE(obavjest.find("velmora-cli company create"), std::string::npos);
    }
}

// NothingWritten blanks eight settings but expects six labels, because telephone and email are not
// required. The PDV number is needed only while firma_uPDVsistemu is "da", not "NE". The lambda
// makes each case's name the test name, so names must be valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingDetails,
    ::testing::Values(
        Case{"AllWritten", {}, {}},
        Case{"NothingWritten",
             {{"imeFirme", ""},
              {"JIB_JMB", ""},
              {"porBroj", ""},
              {"ulica", ""},
              {"ostatakAdrese", ""},
              {"racunBanka1", ""},
              {"telefonFirme", ""},
              {"emailFirme", ""}},
             {"naziv firme (imeFirme)", "JIB (JIB_JMB)", "PDV broj (porBroj)", "ulica (ulica)",
              "PTT broj i mjesto (ostatakAdrese)", "bankovni račun (racunBanka1)"}},
        Case{"BlanksCountAsEmpty", {{"JIB_JMB", "   "}}, {"JIB (JIB_JMB)"}},
        Case{"OutsideTheVatSystemNoVatNumberIsNeeded", {{"porBroj", ""}, {"firma_uPDVsistemu", "NE"}}, {}},
        Case{"InTheVatSystemTheVatNumberIsNeeded",
             {{"porBroj", ""}, {"firma_uPDVsistemu", "da"}},
             {"PDV broj (porBroj)"}},
        Case{"TelephoneAndEmailAreOptional",
             {{"telefonFirme", ""}, {"emailFirme", ""}, {"nazivBanka2", ""}},
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompanyDetails, DemoFillsOnlyWhatWasNotGiven) {
    PodaciFirme dati;
    dati.imeFirme = "Moja firma d.o.o.";
    dati.JIB_JMB = "4209999999999";
    dati.dopuniIz(PodaciFirme::demo("Drugo ime"));
    EXPECT_EQ(dati.imeFirme, "Moja firma d.o.o.");
    EXPECT_EQ(dati.JIB_JMB, "4209999999999");
    // demo("x") is compared with demo("Drugo ime") through dopuniIz, which holds only because the
    // demo address does not depend on the name passed in.
    EXPECT_EQ(dati.ostatakAdrese, PodaciFirme::demo("x").ostatakAdrese);
    EXPECT_FALSE(dati.racunBanka1.empty());
}

TEST(CompanyDetails, AreWrittenIntoTheCompanySettingsAsTheyAre) {
    velmora::testing::ScratchDatabase prodaja("prodaja");
    auto conn = prodaja.connect();
    // The parametar table must exist before TDistributerParametara can write into it.
    conn->execute(creationStatements().at("parametar"));
    TDistributerParametara parametri(nullptr, conn.get());
    PodaciFirme p;
    p.imeFirme = "\"Navodnik\" d.o.o.";
    p.ulica = "Put \\ Kosa crta 1";
    upisiPodatkeFirme(parametri, p);
    EXPECT_EQ(parametri.getParam("imeFirme"), "\"Navodnik\" d.o.o.");
    EXPECT_EQ(parametri.getParam("ulica"), "Put \\ Kosa crta 1");
    // Only imeFirme and ulica are set, so exactly those two rows exist.
    EXPECT_EQ(conn->query("select id from parametar").size(), 2u) << "empty details write nothing";
}

} // namespace
