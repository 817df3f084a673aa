/*
 * Tests keyboard handling of a dialog with two line edits, an editable drop-down and a default
 * button. The fixture installs an EnterAsTab filter on the whole application, so Return and Enter
 * move focus forward and Shift+Return moves it back. The default button is never pressed.
 * postaviVlastitiEnter hands a field's Enter to its own rule, and fokusDalje moves focus on
 * request. FocusHighlight recolours the focused edit box and restores the colour when focus
 * leaves. The last test checks that semaBoja turns scheme names into colours.
 */
#include "ui/colour_scheme.h"
#include "ui/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace velmora::ui;

// The static_cast is valid only if the running instance really is a QApplication and not a bare
// QCoreApplication.
QApplication& application() {
    return *static_cast<QApplication*>(QApplication::instance());
}

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed on the application, the filter sees key presses meant for every widget.
        // TearDown removes it, so each test starts with exactly one filter.
        application().installEventFilter(&filter);
        auto* layout = new QVBoxLayout(&dialog);
        first = new QLineEdit(&dialog);
        second = new QLineEdit(&dialog);
        year = new QComboBox(&dialog);
        year->setEditable(true);
        button = new QPushButton("Nastavi", &dialog);
        // A default QDialog button is what a plain Enter would normally press, so the pressed
        // counter shows whether the filter swallowed the key.
        button->setDefault(true);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(year);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++pressed; });
        dialog.show();
        // keyClick and hasFocus need an active window with focus already set. processEvents lets
        // the activation and setFocus take effect first.
        QApplication::setActiveWindow(&dialog);
        first->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { application().removeEventFilter(&filter); }

    EnterAsTab filter;
    QDialog dialog;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QComboBox* year = nullptr;
    QPushButton* button = nullptr;
    int pressed = 0;
};

TEST_F(Keyboard, EnterMovesToTheNextFieldAndShiftEnterBack) {
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(pressed, 0) << "Enter in an edit field must not press the default button";
    QTest::keyClick(second, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Enter);
    EXPECT_TRUE(second->hasFocus());
}

// Return typed into the drop-down's own line edit passes over the whole drop-down to the button,
// and Shift+Return from it lands on second.
TEST_F(Keyboard, EnterLeavesAnEditableDropDown) {
    year->setFocus();
    QApplication::processEvents();
    QTest::keyClick(year->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(pressed, 0);
    year->setFocus();
    QTest::keyClick(year->lineEdit(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(second->hasFocus());
}

// After postaviVlastitiEnter, Return on first leaves focus where it is. fokusDalje still moves
// focus, returns true and skips a disabled field. Its true argument goes backwards, even from a
// drop-down's inner editor.
TEST_F(Keyboard, AFieldWithItsOwnEnterRuleIsLeftToIt) {
    postaviVlastitiEnter(first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus()) << "its own rule decides";
    EXPECT_TRUE(fokusDalje(first));
    EXPECT_TRUE(second->hasFocus());
    second->setEnabled(false);
    first->setFocus();
    EXPECT_TRUE(fokusDalje(first));
    EXPECT_TRUE(year->hasFocus()) << "a disabled field is passed over";
    EXPECT_TRUE(fokusDalje(year->lineEdit(), true));
    EXPECT_TRUE(first->hasFocus()) << "from the editor of a drop-down, back";
}

TEST_F(Keyboard, FocusedFieldIsHighlightedAndRestored) {
    FocusHighlight highlight(application());
    const QColor original = second->palette().color(QPalette::Base);
    second->setFocus();
    QApplication::processEvents();
    // Focus sets the Base colour of a line edit to the expected highlight value. Losing focus puts
    // back the colour read before.
    EXPECT_EQ(second->palette().color(QPalette::Base), QColor(255, 255, 136));
    first->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(second->palette().color(QPalette::Base), original);
    button->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(button->palette().color(QPalette::Button), dialog.palette().color(QPalette::Button))
        << "buttons are never highlighted";
}

// Every kind of edit box shows the highlight in the colour it is drawn with: a drop-down
// that cannot be typed in (the document's partner box) is drawn as a button.
TEST(FocusHighlightOfEveryBox, EachKindOfBoxIsHighlightedAndRestored) {
    // Table-driven: each case names the palette role the box is drawn with. That is Button for the
    // non-editable izbor and Base for every other kind.
    FocusHighlight highlight(application());
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* izbor = new QComboBox(&dialog);
    izbor->addItems({"Hotel Neretva d.d.", "Kvaka d.o.o."});
    auto* upis = new QComboBox(&dialog);
    upis->setEditable(true);
    const struct {
        const char* name;
        QWidget* box;
        QPalette::ColorRole role;
    } cases[] = {
        {"line edit", new QLineEdit(&dialog), QPalette::Base},
        {"drop-down list", izbor, QPalette::Button},
        {"editable drop-down", upis, QPalette::Base},
        {"spin box", new QSpinBox(&dialog), QPalette::Base},
        {"plain text", new QPlainTextEdit(&dialog), QPalette::Base},
        {"rich text", new QTextEdit(&dialog), QPalette::Base},
    };
    auto* izlaz = new QPushButton("Nastavi", &dialog);
    for (const auto& c : cases)
        layout->addWidget(c.box);
    layout->addWidget(izlaz);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (const auto& c : cases) {
        const QColor original = c.box->palette().color(c.role);
        c.box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(c.box->palette().color(c.role), QColor(255, 255, 136)) << c.name;
        // Moving focus to izlaz takes it away from the box, so the restore is checked before the
        // next case focuses another box.
        izlaz->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(c.box->palette().color(c.role), original) << c.name;
    }
}

TEST(ColourScheme, StoredBlueGreenRedValuesBecomeColours) {
    // semaBoja returns no value for "system" or an empty name. Named schemes yield their colour
    // fields.
    EXPECT_FALSE(semaBoja("system").has_value());
    EXPECT_FALSE(semaBoja("").has_value());
    auto siva = semaBoja("siva");
    ASSERT_TRUE(siva);
    EXPECT_EQ(siva->naslov, QColor(0x09, 0x09, 0x35));
    auto plava = semaBoja("plava");
    ASSERT_TRUE(plava);
    EXPECT_EQ(plava->lice, QColor(0xB9, 0xD4, 0xFF));
    EXPECT_EQ(plava->oznacenTekst, QColor(0xFF, 0xFF, 0xAA));
}

} // namespace
