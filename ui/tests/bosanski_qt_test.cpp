// The toolkit speaks Bosnian in our windows whatever the process locale: the buttons of
// questions, messages and input boxes, and the context menus of text boxes.

#include "ui/bosanski_qt.h"
#include "ui/qt_prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using velmora::ui::QtPrompt;

// A caption as the reader sees it: without its mnemonic mark and its shortcut.
QString natpis(QString tekst) {
    tekst = tekst.section('\t', 0, 0);
    return tekst.remove('&');
}

// The captions of the buttons of the dialog open at the moment; presses the one named `pritisni`.
QStringList dugmadOtvorenogDijaloga(const QString& pritisni) {
    QStringList natpisi;
    QWidget* dijalog = QApplication::activeModalWidget();
    if (!dijalog) return natpisi;
    QAbstractButton* zaPritisak = nullptr;
    for (QAbstractButton* dugme : dijalog->findChildren<QAbstractButton*>()) {
        if (!dugme->isVisible()) continue;
        natpisi << natpis(dugme->text());
        if (natpis(dugme->text()) == pritisni) zaPritisak = dugme;
    }
    if (zaPritisak)
        zaPritisak->click();
    else
        static_cast<QDialog*>(dijalog)->reject();
    return natpisi;
}

// The captions of a standard context menu, separators left out.
QStringList natpisiMenija(QMenu& meni) {
    QStringList natpisi;
    for (QAction* a : meni.actions())
        if (!a->isSeparator()) natpisi << natpis(a->text());
    return natpisi;
}

class BosanskiQt : public ::testing::Test {
  protected:
    // The tests see no default locale of the desk: an English one must change nothing.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(BosanskiQt, AQuestionAsksWithDaAndNeAndEachAnswersAsItSays) {
    QtPrompt prompt;
    struct Slucaj {
        const char* dugme;
        bool odgovor;
    } slucajevi[] = {{"Da", true}, {"Ne", false}};
    for (const Slucaj& s : slucajevi) {
        QStringList dugmad;
        QTimer::singleShot(0, [&] { dugmad = dugmadOtvorenogDijaloga(s.dugme); });
        EXPECT_EQ(prompt.question("Obrisati dokument?"), s.odgovor) << s.dugme;
        EXPECT_EQ(dugmad, (QStringList{"Da", "Ne"})) << s.dugme;
    }
}

TEST_F(BosanskiQt, AMessageClosesWithURedu) {
    QtPrompt prompt;
    QStringList dugmad;
    QTimer::singleShot(0, [&] { dugmad = dugmadOtvorenogDijaloga("U redu"); });
    prompt.message("Dokument je snimljen.");
    EXPECT_EQ(dugmad, QStringList{"U redu"});
}

TEST_F(BosanskiQt, AnInputBoxOffersUReduAndOdustani) {
    QtPrompt prompt;
    QStringList dugmad;
    QTimer::singleShot(0, [&] { dugmad = dugmadOtvorenogDijaloga("Odustani"); });
    EXPECT_FALSE(prompt.input("ŠIFRA", "Upišite šifru:", "").has_value());
    EXPECT_TRUE(dugmad.contains("U redu")) << dugmad.join('|').toStdString();
    EXPECT_TRUE(dugmad.contains("Odustani")) << dugmad.join('|').toStdString();
}

TEST_F(BosanskiQt, TheContextMenuOfEveryTextBoxIsBosnian) {
    const QStringList ocekivani = {"Poništi",  "Ponovi", "Izreži",    "Kopiraj",
                                   "Zalijepi", "Obriši", "Označi sve"};
    QLineEdit red;
    red.setText("250,50");
    std::unique_ptr<QMenu> meniReda(red.createStandardContextMenu());
    EXPECT_EQ(natpisiMenija(*meniReda), ocekivani);
    QPlainTextEdit tekst;
    tekst.setPlainText("napomena");
    std::unique_ptr<QMenu> meniTeksta(tekst.createStandardContextMenu());
    EXPECT_EQ(natpisiMenija(*meniTeksta), ocekivani);
}

// Our own table speaks alone on a system without the toolkit's translations.
TEST(VlastitiPrevod, TranslatesTheButtonsAndMenusAndLeavesOtherTextsToTheToolkit) {
    velmora::ui::VlastitiPrevod prevod;
    struct Slucaj {
        const char *kontekst, *izvorni, *prevedeni;
    } slucajevi[] = {
        {"QPlatformTheme", "&Yes", "&Da"},        {"QPlatformTheme", "&No", "&Ne"},
        {"QPlatformTheme", "Cancel", "Odustani"}, {"QPlatformTheme", "OK", "U redu"},
        {"QLineEdit", "&Paste", "&Zalijepi"},     {"QWidgetTextControl", "Select All", "Označi sve"},
        {"QLineEdit", "Some other text", ""},
    };
    for (const Slucaj& s : slucajevi)
        EXPECT_EQ(prevod.translate(s.kontekst, s.izvorni), QString::fromUtf8(s.prevedeni)) << s.izvorni;
}

} // namespace
