/*
 * Tests saMnemonicima, which marks one letter per caption with an ampersand so that no two
 * captions share a letter. It prefers the first letter of a word, in word order, then any free
 * letter. It passes over letters in the taken string in either case, doubles a caption's own
 * ampersand, and leaves a caption unmarked when no letter is free.
 */
#include "ui/mnemonici.h"

#include <gtest/gtest.h>

namespace {

using velmora::ui::saMnemonicima;

// Worked case: "KIF" takes K. "KIF po mjesecima" has K taken, so it takes p, the first letter of a
// later word. "KUF" has no free word start and falls back to U.
TEST(Mnemonici, EachCaptionOfAMenuGetsALetterOfItsOwn) {
    struct Slucaj {
        const char* name;
        QStringList natpisi;
        QString zauzeta;
        QStringList ocekivani;
    } slucajevi[] = {
        {"the first letters when they differ",
         {"Pregledaj", "Novi", "Ispravi"},
         {},
         {"&Pregledaj", "&Novi", "&Ispravi"}},
        {"a later word's first letter before a letter inside a word",
         {"Dokument", "Dodatna evidencija"},
         {},
         {"&Dokument", "Dodatna &evidencija"}},
        {"any free letter when no word's first letter is free",
         {"KIF", "KIF po mjesecima", "KUF"},
         {},
         {"&KIF", "KIF &po mjesecima", "K&UF"}},
        {"letters taken by shortcuts are passed over, in either case",
         {"Administracija", "Razno"},
         "A",
         {"A&dministracija", "&Razno"}},
        {"Bosnian letters are letters", {"Štampaj", "Skloni"}, {}, {"&Štampaj", "&Skloni"}},
        {"a caption's own ampersand is shown as it is", {"K & K"}, {}, {"&K && K"}},
        {"no free letter leaves the caption as it is", {"ab", "ba", "a"}, {}, {"&ab", "&ba", "a"}},
    };
    // Each case compares the whole list of captions and prints its name on failure.
    for (const Slucaj& s : slucajevi)
        EXPECT_EQ(saMnemonicima(s.natpisi, s.zauzeta), s.ocekivani) << s.name;
}

} // namespace
