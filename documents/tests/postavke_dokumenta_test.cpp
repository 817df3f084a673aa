// The document settings against the registry of settings: every field is read from a
// registered company setting, a missing value takes the registered default, and each value
// present lands in its own field only.

#include "core/registar_postavki.h"
#include "documents/postavke_dokumenta.h"

#include <charconv>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace velmora;
using namespace velmora::documents;
using Polje = PostavkeDokumenta::Polje;

// The field as text: a number in digits, a yes/no as "da"/"ne".
std::string procitaj(const PostavkeDokumenta& p, const Polje& polje) {
    return std::visit(
        [&](auto clan) -> std::string {
            const auto& v = p.*clan;
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>)
                return v ? "da" : "ne";
            else
                return v;
        },
        polje.clan);
}

// A value unlike the default and unlike every other field's, in the field's own kind.
std::string drugaVrijednost(const Polje& polje, std::size_t redniBroj) {
    if (std::holds_alternative<int PostavkeDokumenta::*>(polje.clan)) return std::to_string(100 + redniBroj);
    if (std::holds_alternative<bool PostavkeDokumenta::*>(polje.clan))
        return pocetnoDaNe(polje.id) ? "ne" : "da";
    return "vrijednost " + std::string(polje.id);
}

TEST(DocumentSettings, EveryFieldIsReadFromItsOwnRegisteredCompanySetting) {
    std::set<std::string_view> ids;
    for (const Polje& polje : PostavkeDokumenta::polja()) {
        EXPECT_TRUE(ids.insert(polje.id).second) << polje.id << " is read into two fields";
        const Postavka* registrovana = nullptr;
        EXPECT_NO_THROW(registrovana = &nadjiPostavku(polje.id)) << polje.id;
        if (!registrovana) continue;
        EXPECT_EQ(registrovana->spremiste, Spremiste::firma) << polje.id;
        if (std::holds_alternative<bool PostavkeDokumenta::*>(polje.clan)) {
            EXPECT_EQ(registrovana->vrsta, VrstaPostavke::daNe) << polje.id;
        }
        if (std::holds_alternative<int PostavkeDokumenta::*>(polje.clan)) {
            EXPECT_NO_THROW(pocetniBroj(polje.id)) << polje.id << ": the default is not a whole number";
        }
    }
}

// Every field in turn is missing while every other setting holds a value of its own: the
// missing one takes the registered default, the others their values.
TEST(DocumentSettings, AMissingValueTakesTheRegisteredDefaultAndEachValueItsOwnField) {
    const auto& polja = PostavkeDokumenta::polja();
    std::map<std::string, std::string> sve;
    for (std::size_t i = 0; i < polja.size(); ++i)
        sve[std::string(polja[i].id)] = drugaVrijednost(polja[i], i);

    const PostavkeDokumenta prazne = PostavkeDokumenta::iz({});
    for (std::size_t nema = 0; nema < polja.size(); ++nema) {
        const Polje& izostavljeno = polja[nema];
        EXPECT_EQ(procitaj(PostavkeDokumenta{}, izostavljeno), pocetnaVrijednost(izostavljeno.id))
            << izostavljeno.id << ": the field does not start from the registered default";
        EXPECT_EQ(procitaj(prazne, izostavljeno), pocetnaVrijednost(izostavljeno.id)) << izostavljeno.id;

        auto vrijednosti = sve;
        vrijednosti.erase(std::string(izostavljeno.id));
        const PostavkeDokumenta p = PostavkeDokumenta::iz(vrijednosti);
        for (std::size_t i = 0; i < polja.size(); ++i) {
            const std::string ocekivano =
                i == nema ? pocetnaVrijednost(polja[i].id) : drugaVrijednost(polja[i], i);
            EXPECT_EQ(procitaj(p, polja[i]), ocekivano)
                << polja[i].id << " with " << izostavljeno.id << " missing";
        }
    }
}

// A number that does not read as one, and a yes/no in capitals where the setting is read as
// written, keep or give what they always have.
TEST(DocumentSettings, UnreadableNumbersKeepTheDefaultAndCapitalsCountOnlyWhereLowered) {
    struct Case {
        const char* id;
        const char* vrijednost;
        std::string ocekivano;
    } cases[] = {
        {"faktura_ID", "7a", pocetnaVrijednost("faktura_ID")},
        {"FAKTURA_zaokruzenje", "", pocetnaVrijednost("FAKTURA_zaokruzenje")},
        {"FAKTURA_zaokruzenje", "3", "3"},
        {"otkupMlijeka", "DA", "da"},
        {"gradjevinskaFirma", "Da", "da"},
        {"vidiStanjeArtikla", "DA", "ne"},
        {"otvorenPopust", "Da", "ne"},
        {"vidiStanjeArtikla", "da", "da"},
    };
    for (const Case& c : cases) {
        const PostavkeDokumenta p = PostavkeDokumenta::iz({{c.id, c.vrijednost}});
        bool nadjeno = false;
        for (const Polje& polje : PostavkeDokumenta::polja())
            if (polje.id == c.id) {
                nadjeno = true;
                EXPECT_EQ(procitaj(p, polje), c.ocekivano) << c.id << "=" << c.vrijednost;
            }
        EXPECT_TRUE(nadjeno) << c.id;
    }
}

TEST(SettingsRegistry, IdsAreUniqueAndEveryDefaultFitsItsKind) {
    std::set<std::string_view> ids;
    for (const Postavka& p : registarPostavki()) {
        EXPECT_TRUE(ids.insert(p.id).second) << p.id << " is registered twice";
        EXPECT_FALSE(p.natpis.empty()) << p.id;
        if (p.vrsta == VrstaPostavke::daNe) {
            EXPECT_TRUE(p.pocetna == "da" || p.pocetna == "ne") << p.id;
        }
        EXPECT_EQ(&nadjiPostavku(p.id), &p) << p.id;
    }
    EXPECT_THROW(nadjiPostavku("nepostojecaPostavka"), std::invalid_argument);
    EXPECT_THROW(pocetniBroj("fiskalnaVarijanta"), std::logic_error);
}

} // namespace
