// The real main window with its document panel, driven by the keyboard as a bookkeeper
// would: a demo company opened from the command line, "Novi", the header, an article item
// and a service item, storing; the rows are then read from the company tables.

#include "core/data_module.h"
#include "core/database_creation.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "core/dm_firma.h"
#include "core/paths.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"
#include "reports/tests/demo_firma.h"
#include "shell/glavni_prozor.h"
#include "ui/glavni_prozor_view.h"
#include "ui/keyboard.h"
#include "ui/mnemonici.h"
#include "ui/otvorene_stavke_view.h"
#include "ui/qt_prompt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

using velmora::ui::bezMnemonika;

using namespace velmora;
using namespace velmora::documents;
using namespace velmora::shell;

// Both names hold for the whole suite: the demo company and the working database are created once
// in SetUpTestSuite and shared by every test below, so rows one test stores stay visible to the
// next.
constexpr int firmaId = 983;
const std::string radnaBaza = "t_radna_983";

// Boxes are recorded instead of shown; questions are answered no.
class RecordingQtPrompt : public ui::QtPrompt {
  public:
    // Collects the text of each message box, so tests can compare what would have been shown.
    void message(const std::string& text) override { messages.push_back(text); }
    // Each question is recorded and declined; tests that must not be asked anything check that
    // questions stays empty.
    bool question(const std::string& text) override {
        questions.push_back(text);
        return false;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

// Casts the running instance without a check, so the test program must create a QApplication
// before any test runs.
QApplication& application() {
    return *static_cast<QApplication*>(QApplication::instance());
}

// The name of the control that has the focus; the editor of a drop-down counts as the
// drop-down.
std::string fokus() {
    QWidget* widget = QApplication::focusWidget();
    // A readable placeholder, so a lost focus shows up in the failed comparison rather than as a
    // null dereference.
    if (!widget) return "(nothing)";
    if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && combo->lineEdit() == widget)
        widget = combo;
    return widget->objectName().toStdString();
}

// Runs `korak` on the modal window once it is open (the caller then opens it).
void uModalnom(std::function<void(QWidget&)> korak) {
    // A zero-delay timer fires only when an event loop runs, here the modal window's own loop once
    // the caller opens it. The step must therefore be queued before the call that opens the
    // window. A failed ASSERT inside ends only the lambda, not the test.
    QTimer::singleShot(0, [korak = std::move(korak)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window opened";
        korak(*modal);
    });
}

// In the search window: type `tekst` and take the first row with "odaberi".
void odaberiUPretrazi(const QString& tekst) {
    uModalnom([tekst](QWidget& prozor) {
        auto* polje = prozor.findChild<QLineEdit*>();
        ASSERT_NE(polje, nullptr);
        // Clearing first makes the search use only `tekst`, whatever the box held when the window
        // opened.
        polje->clear();
        QTest::keyClicks(polje, tekst);
        // Returns after clicking the first "odaberi" button, so reaching the FAIL means the window
        // had none.
        for (QPushButton* dugme : prozor.findChildren<QPushButton*>())
            if (dugme->text() == "odaberi") return dugme->click();
        FAIL() << "no \"odaberi\" button";
    });
}

class MainWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto prodaja = velmora::testing::registrujDemoFirmu(firmaId, "Demo Prozor d.o.o.");
        // Both item pages, as a firm that sells goods and services.
        prodaja->execute("replace into parametar(id,value) values('sadrzajDokumenta','kombinovano')");
        // The working database is rebuilt from the demo company's sales database. Dropping it
        // first replaces a stale copy from an interrupted run. Progress text from the creation is
        // ignored.
        auto server = velmora::testing::connectToTestServer();
        server->execute("drop database if exists " + radnaBaza);
        kreirajBazuPodataka(*server, *server, radnaBaza, velmora::testing::prodajaDemoFirme(firmaId),
                            [](const std::string&) {});
    }
    // Removes the demo company and the working database, so nothing outlives the suite.
    static void TearDownTestSuite() {
        auto server = velmora::testing::connectToTestServer();
        velmora::testing::ukloniDemoFirmu(*server, firmaId);
        server->execute("drop database if exists " + radnaBaza);
    }

    void SetUp() override {
        // EnterAsTab is installed on the whole application, so Enter moves the focus in modal
        // windows as well as in the main one. TearDown removes it again.
        application().installEventFilter(&enterAsTab);
        // The firm id and year are passed as if typed on the command line. The chooser callback
        // declines, so FormCreate has to open the company from these parameters.
        forma.registrujParametre({std::to_string(firmaId), "2026"});
        ASSERT_TRUE(forma.FormCreate([](TFormIzborFirme&) { return false; }));
        view = std::make_unique<ui::GlavniProzorView>(forma, dm1, dmFirma, dmLokalni, prompt);
        view->show();
        // The offscreen platform does not activate a shown window by itself; without this the
        // focus checks find no focused control.
        QApplication::setActiveWindow(view.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        view.reset();
        application().removeEventFilter(&enterAsTab);
    }

    // Searches one level down: each bar entry that has a menu, comparing captions without mnemonic
    // marks. Actions placed directly on the bar are not searched, which is why the open-items test
    // scans the bar itself.
    QAction* komanda(const QString& naziv) {
        for (QAction* meni : view->menuBar()->actions())
            if (meni->menu())
                for (QAction* action : meni->menu()->actions())
                    if (bezMnemonika(action->text()) == naziv) return action;
        return nullptr;
    }
    // Looks inside `u` when given, else in the whole view. A miss records a failure and still
    // returns nullptr.
    template <class T = QWidget> T* kontrola(const QString& ime, QWidget* u = nullptr) {
        T* nadjena = (u ? u : view.get())->findChild<T*>(ime);
        EXPECT_NE(nadjena, nullptr) << ime.toStdString();
        return nadjena;
    }
    // Enter in the focused control, as the user presses it.
    void enter() {
        QWidget* widget = QApplication::focusWidget();
        ASSERT_NE(widget, nullptr);
        // Sent to the focused widget, where the application-wide EnterAsTab filter sees it.
        // Processing events lets the focus change and any field check finish before the next
        // assertion.
        QTest::keyClick(widget, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The notice label, where recalculation results are shown instead of a box.
    std::string obavijest() { return kontrola<QLabel>("obavijest")->text().toStdString(); }
    // A closed modal window gives the activation back to the main window, which focuses
    // the control its panel chose last (the offscreen platform does not do it by itself).
    void nakonModalnog() {
        QApplication::processEvents();
        QApplication::setActiveWindow(view.get());
        QApplication::processEvents();
    }

    // Members are built in declaration order, and forma takes dm1, dmFirma, dmLokalni and prompt,
    // so those must stay declared above it.
    ui::EnterAsTab enterAsTab;
    TDataModule1 dm1;
    TDM_firma dmFirma;
    // The local data module works on the working database that SetUpTestSuite recreates.
    TDMlokalni dmLokalni{radnaBaza};
    RecordingQtPrompt prompt;
    TForm1 forma{dm1, dmFirma, dmLokalni, prompt};
    std::unique_ptr<ui::GlavniProzorView> view;
};

TEST_F(MainWindow, AnInvoiceWithAnArticleAndAServiceIsStoredIntoTheCompanyTables) {
    QAction* novi = komanda("Novi");
    ASSERT_TRUE(novi && novi->isEnabled());
    novi->trigger();
    // Novi opens an empty header and puts the focus on the document kind.
    ASSERT_EQ(forma.dokument().stanje(), StanjeProzora::noviDokument);
    EXPECT_EQ(fokus(), "vrstaDokumenta");

    // The header, field by field with Enter. The partner's code box cannot be typed (ids
    // are not chosen by code here), so Enter passes it over.
    enter();
    EXPECT_EQ(fokus(), "datum");
    enter();
    EXPECT_EQ(fokus(), "broj");
    EXPECT_FALSE(kontrola<QLineEdit>("broj")->text().isEmpty()) << "leaving the date numbers the document";
    enter();
    ASSERT_EQ(fokus(), "partner");
    enter();
    EXPECT_EQ(fokus(), "partner") << "Enter does not leave an empty partner box";

    // A letter in the partner box opens the search; the chosen partner's term comes with it
    // and the focus goes on in tab order, so the due date is still filled on the way.
    odaberiUPretrazi("Neretva");
    // The letter opens the partner search as a modal window; the step queued just before types
    // "Neretva" and takes the first row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    nakonModalnog();
    // The chosen partner's id lands in the header data, not only in the box.
    EXPECT_EQ(forma.dokument().zaglavlje().field("partnerid").asInt(), 4);
    EXPECT_EQ(kontrola<QComboBox>("partner")->currentText(), "Hotel Neretva d.d.");
    EXPECT_EQ(fokus(), "mjestoIsporuke");
    enter();
    ASSERT_EQ(fokus(), "rokDana");
    // The 15-day term arrives with the partner, and the due date checked next is today plus those
    // 15 days.
    EXPECT_EQ(kontrola<QLineEdit>("rokDana")->text(), "15");
    enter();
    EXPECT_EQ(fokus(), "rok");
    const std::string rok = dodajDane(danasnjiDatum(), 15);
    // Compared in the short display form, converted from the SQL form of today plus 15 days.
    EXPECT_EQ(kontrola<QLineEdit>("rok")->text().toStdString(), Datum::izSql(rok).kratko());
    enter();
    EXPECT_EQ(fokus(), "datumIsporuke") << "the delivery date stands right of the due date";
    enter();
    ASSERT_EQ(fokus(), "nacinPlacanja");
    enter();
    ASSERT_EQ(fokus(), "potvrdiUnos") << "after the payment kind: \"potvrdi unos\"";
    enter();
    // Confirming the header moves the window to browsing, and from here on the document has its
    // id.
    ASSERT_EQ(forma.dokument().stanje(), StanjeProzora::laviranje);
    const int id = static_cast<int>(forma.dokument().zaglavlje().field("id").asInt());
    ASSERT_GT(id, 0);

    // An article item: "nova stavka", the article's id and Enter, the package count.
    auto* stranice = view->findChild<QTabWidget*>();
    ASSERT_NE(stranice, nullptr);
    QWidget* artikli = stranice->widget(0);
    EXPECT_EQ(fokus(), "novaStavka");
    enter();
    ASSERT_EQ(forma.dokument().stanje(), StanjeProzora::stavke);
    ASSERT_EQ(fokus(), "pretragaArtikla");
    // Typing the digit searches articles by id; with exactly one match, Enter takes it.
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QApplication::processEvents();
    enter();
    ASSERT_EQ(fokus(), "brojpaketa")
        << "one article has this id: Enter takes it and goes to the package count";
    EXPECT_EQ(forma.stavke().artikli().field("artikalid").asInt(), 1);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    enter();
    ASSERT_EQ(fokus(), "kolicina");
    EXPECT_EQ(kontrola<QLineEdit>("kolicina", artikli)->text(), "40,00") << "2 packages of 20";
    enter();
    EXPECT_EQ(fokus(), "cijena");
    EXPECT_EQ(kontrola<QLineEdit>("cijena", artikli)->text(), "4,00");
    EXPECT_FALSE(kontrola<QLineEdit>("popproc", artikli)->isEnabled()) << "discounts are closed";
    enter();
    ASSERT_EQ(fokus(), "potvrdiStavku")
        << "the discount fields are passed over, \"potvrdi unos\" comes first";
    // Counts the boxes shown so far, so the check below can prove that the recalculation after
    // this Enter adds none.
    const auto porukePrije = prompt.messages.size();
    enter();
    ASSERT_EQ(forma.dokument().stanje(), StanjeProzora::laviranje);
    // 40 × 4.00 less the partner's 5 % (the assortment allows it), with 17 % VAT.
    EXPECT_EQ(obavijest(), "Prihod po osnovu robe automatski preračunat!   bilo: 0,00   sada: 177,84");
    EXPECT_EQ(prompt.messages.size(), porukePrije) << "the notice opens no box";

    // A service item: its page, "nova stavka", Ctrl+F and the search, quantity and price.
    stranice->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* usluge = stranice->widget(1);
    ASSERT_EQ(fokus(), "novaStavka");
    enter();
    ASSERT_EQ(fokus(), "nazivUsluge");
    odaberiUPretrazi("Najam");
    // Ctrl+F opens the service search from the name field, and the step queued above picks the
    // first row for "Najam".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    nakonModalnog();
    EXPECT_EQ(forma.stavke().usluge().field("uslugaid").asInt(), 4);
    ASSERT_EQ(fokus(), "brojpaketa");
    enter();
    ASSERT_EQ(fokus(), "kolicina");
    QLineEdit* kolicina = kontrola<QLineEdit>("kolicina", usluge);
    // Selecting all first makes the typed digit replace the text already there instead of being
    // appended.
    kolicina->selectAll();
    QTest::keyClicks(kolicina, "2");
    enter();
    ASSERT_EQ(fokus(), "cijena");
    kontrola<QLineEdit>("cijena", usluge)->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "500");
    // The search stays within the services page, so the "potvrdi unos" of the articles page is not
    // clicked instead.
    QPushButton* potvrdi = nullptr;
    for (QPushButton* dugme : usluge->findChildren<QPushButton*>())
        if (dugme->text() == "potvrdi unos") potvrdi = dugme;
    ASSERT_NE(potvrdi, nullptr);
    potvrdi->click();
    QApplication::processEvents();
    ASSERT_EQ(forma.dokument().stanje(), StanjeProzora::laviranje);
    // The total now includes the service item: 177.84 + 1,111.50 = 1,289.34.
    EXPECT_EQ(obavijest(), "Prihod po osnovu robe automatski preračunat!   bilo: 0,00   sada: 1.289,34");

    // "Skloni (ažuriraj)": a new company has no fiscal device, so nothing reminds of a receipt.
    prompt.messages.clear();
    QAction* skloni = komanda("Skloni (ažuriraj)");
    ASSERT_TRUE(skloni && skloni->isEnabled());
    skloni->trigger();
    EXPECT_TRUE(prompt.messages.empty()) << ::testing::PrintToString(prompt.messages);
    // Storing leaves the window with no open document.
    EXPECT_EQ(forma.dokument().stanje(), StanjeProzora::nista);

    // The stored rows are read from the demo company's sales database, not from the working copy.
    auto prodaja = velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));
    db::ResultSet dokument = prodaja->query(
        "select partnerid,vdokid,placanjeid,rok,uiznos,uporez,ukBProba,extbrojdok from dokument where id=" +
        std::to_string(id));
    ASSERT_EQ(dokument.size(), 1u);
    EXPECT_EQ(dokument.at(0, "partnerid").asInt(), 4);
    EXPECT_EQ(dokument.at(0, "vdokid").asInt(), 1);
    EXPECT_EQ(dokument.at(0, "placanjeid").asInt(), 2);
    EXPECT_EQ(dokument.at(0, "rok").asString(), rok);
    // Totals over both items: 177.84 + 1,111.50 = 1,289.34. The tax part is 25.84 + 161.50 =
    // 187.34.
    EXPECT_DOUBLE_EQ(dokument.at(0, "uiznos").asDouble(), 1289.34);
    EXPECT_DOUBLE_EQ(dokument.at(0, "uporez").asDouble(), 187.34);
    EXPECT_DOUBLE_EQ(dokument.at(0, "ukBProba").asDouble(), 1289.34);
    EXPECT_FALSE(dokument.at(0, "extbrojdok").asString().empty());
    db::ResultSet artikal =
        prodaja->query("select artikalid,brojpaketa,kolicina,cijena,popproc,popust,porez,iznos from artdok "
                       "where dokumentid=" +
                       std::to_string(id));
    ASSERT_EQ(artikal.size(), 1u);
    EXPECT_EQ(artikal.at(0, "artikalid").asInt(), 1);
    EXPECT_EQ(artikal.at(0, "brojpaketa").asInt(), 2);
    EXPECT_DOUBLE_EQ(artikal.at(0, "kolicina").asDouble(), 40);
    EXPECT_DOUBLE_EQ(artikal.at(0, "cijena").asDouble(), 4);
    EXPECT_DOUBLE_EQ(artikal.at(0, "popproc").asDouble(), 5);
    // Discount 8 is 5 % of 40 × 4 = 160. Tax 25.84 is 17 % of the 152 left, and 152 + 25.84 =
    // 177.84.
    EXPECT_DOUBLE_EQ(artikal.at(0, "popust").asDouble(), 8);
    EXPECT_DOUBLE_EQ(artikal.at(0, "porez").asDouble(), 25.84);
    EXPECT_DOUBLE_EQ(artikal.at(0, "iznos").asDouble(), 177.84);
    db::ResultSet usluga =
        prodaja->query("select uslugaid,kolicina,cijena,popust,porez,iznos from usldok where dokumentid=" +
                       std::to_string(id));
    ASSERT_EQ(usluga.size(), 1u);
    EXPECT_EQ(usluga.at(0, "uslugaid").asInt(), 4);
    EXPECT_DOUBLE_EQ(usluga.at(0, "kolicina").asDouble(), 2);
    EXPECT_DOUBLE_EQ(usluga.at(0, "cijena").asDouble(), 500);
    // The same 5 % applies to the service: 2 × 500 = 1,000, less a discount of 50. Tax is 17 % of
    // 950 = 161.50, and the amount is 950 + 161.50 = 1,111.50.
    EXPECT_DOUBLE_EQ(usluga.at(0, "popust").asDouble(), 50);
    EXPECT_DOUBLE_EQ(usluga.at(0, "porez").asDouble(), 161.50);
    EXPECT_DOUBLE_EQ(usluga.at(0, "iznos").asDouble(), 1111.50);
    auto radna = velmora::testing::connectToTestServer(radnaBaza);
    EXPECT_TRUE(radna->query("select id from dokument where id=" + std::to_string(id)).empty())
        << "the working copy is removed";
    // RecordingQtPrompt answers every question with no, which would have changed the flow; here
    // none was asked at all.
    EXPECT_TRUE(prompt.questions.empty());
}

// The header's dates typed as a Bosnian bookkeeper types them: "13.12.2026" is the 13th of
// December, an impossible date keeps the focus with a message naming the field, and nothing
// is stored as 0000-00-00.
// Every menu reaches each of its commands by a letter of its own, none of the bar by A (that
// is Alt+A, "Skloni (ažuriraj)"), and the document commands show their keys.
TEST_F(MainWindow, MenusHaveMnemonicsAndShowTheKeysOfTheirCommands) {
    // The lowercased character after the first '&' in a caption, or a null QChar when there is no
    // '&' or it ends the caption.
    auto slovo = [](const QString& natpis) {
        const qsizetype i = natpis.indexOf('&');
        return i < 0 || i + 1 >= natpis.size() ? QChar() : natpis[i + 1].toLower();
    };
    // For one list of actions, skips separators and hidden entries. It requires every remaining
    // entry to have a mnemonic and no letter to repeat, then returns the letters in order.
    auto jedinstvena = [&](const QList<QAction*>& akcije, const QString& gdje) {
        QString uzeta;
        for (QAction* a : akcije) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QChar s = slovo(a->text());
            EXPECT_FALSE(s.isNull()) << gdje.toStdString() << ": " << a->text().toStdString();
            EXPECT_FALSE(uzeta.contains(s)) << gdje.toStdString() << ": " << a->text().toStdString();
            uzeta += s;
        }
        return uzeta;
    };
    const QString slovaMenija = jedinstvena(view->menuBar()->actions(), "traka menija");
    // Checked on the bar only; the commands inside a menu may still use A.
    EXPECT_FALSE(slovaMenija.contains('a'));
    for (QAction* meni : view->menuBar()->actions())
        if (meni->menu()) jedinstvena(meni->menu()->actions(), meni->text());

    const std::pair<const char*, const char*> precice[] = {
        {"Pregledaj", "Ctrl+P"}, {"Novi", "Ctrl+N"}, {"Briši", "Ctrl+F9"}, {"Skloni (ažuriraj)", "Alt+A"}};
    for (const auto& [naziv, precica] : precice) {
        QAction* a = komanda(naziv);
        ASSERT_NE(a, nullptr) << naziv;
        // PortableText spells the key the same on every platform and locale, so the strings above
        // can be compared literally.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), precica) << naziv;
        EXPECT_EQ(a->shortcutContext(), Qt::WidgetShortcut) << naziv << ": the window's own key acts";
    }
    EXPECT_TRUE(komanda("Ispravi")->shortcut().isEmpty());

    // The key still runs the command once, through the window.
    QTest::keyClick(view.get(), Qt::Key_N, Qt::ControlModifier);
    // The key was sent to the view itself; with the WidgetShortcut context it acts there, and Novi
    // having run leaves a new document open.
    EXPECT_EQ(forma.dokument().stanje(), StanjeProzora::noviDokument);
}

TEST_F(MainWindow, HeaderDatesTypedAsDdMmYyyyAreStoredAsMeant) {
    komanda("Novi")->trigger();
    // The first Enter leaves the document kind for the date.
    enter();
    ASSERT_EQ(fokus(), "datum");
    auto* datum = kontrola<QLineEdit>("datum");
    datum->selectAll();
    // February has no 31st, so this date is refused.
    QTest::keyClicks(datum, "31.02.2026");
    enter();
    EXPECT_EQ(fokus(), "datum") << "a refused date keeps the focus";
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back(),
              "Polje \"Datum\": \"31.02.2026\" nije ispravan datum. Upišite datum kao 13.12.2026.");
    EXPECT_EQ(datum->text(), "31.02.2026") << "the text stays to be corrected";
    datum->selectAll();
    QTest::keyClicks(datum, "13.12.2026");
    enter();
    EXPECT_EQ(fokus(), "broj");
    // Stored in SQL order, day 13 and month 12 read as typed.
    EXPECT_EQ(forma.dokument().zaglavlje().field("datum").asString(), "2026-12-13");
    EXPECT_EQ(datum->text(), "13.12.2026");
    auto* isporuka = kontrola<QLineEdit>("datumIsporuke");
    isporuka->setFocus();
    // Single-digit day and month are accepted. Moving the focus away, without Enter, is enough for
    // the value to reach the header data.
    QTest::keyClicks(isporuka, "1.2.2027");
    kontrola<QLineEdit>("rokDana")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(forma.dokument().zaglavlje().field("datisporuke").asString(), "2027-02-01");
}

// A 1366 x 768 laptop screen less a task bar and the window's title bar.
constexpr int malaSirina = 1366, malaVisina = 768 - 40 - 30;

TEST_F(MainWindow, TheDocumentFitsASmallLaptopScreenWithTheLookUpListOpen) {
    komanda("Novi")->trigger();
    QApplication::processEvents();
    // The header is confirmed directly by its button, with no partner chosen, to reach the item
    // page quickly.
    kontrola<QPushButton>("potvrdiUnos")->click();
    QApplication::processEvents();
    auto* stranice = view->findChild<QTabWidget*>();
    ASSERT_NE(stranice, nullptr);
    QWidget* artikli = stranice->widget(0);
    kontrola<QPushButton>("novaStavka", artikli)->click();
    QApplication::processEvents();
    ASSERT_EQ(forma.dokument().stanje(), StanjeProzora::stavke);
    // Switches the article search to barcodes, so a prefix can match several articles.
    for (QRadioButton* dugme : artikli->findChildren<QRadioButton*>())
        if (dugme->text() == "barKod") dugme->click();
    auto* pretraga = kontrola<QLineEdit>("pretragaArtikla", artikli);
    pretraga->selectAll();
    QTest::keyClicks(pretraga, "387"); // every demo barcode starts so: eight rows, seven lines
    QApplication::processEvents();
    auto* lista = kontrola<QTableWidget>("listaArtikala", artikli);
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->rowCount(), 8);

    // malaVisina is 768 − 40 − 30 = 698, so the smallest layout must fit 1366 × 698 before the
    // window is resized to that.
    const QSize najmanja = view->minimumSizeHint();
    EXPECT_LE(najmanja.height(), malaVisina);
    EXPECT_LE(najmanja.width(), malaSirina);
    view->resize(malaSirina, malaVisina);
    QApplication::processEvents();
    ASSERT_EQ(view->height(), malaVisina) << "the window is not forced taller than the screen";
    // True when the widget is visible and its whole rectangle, mapped into the view's coordinates,
    // lies inside the view.
    auto unutra = [this](QWidget* w) {
        const QRect r(w->mapTo(view.get(), QPoint(0, 0)), w->size());
        return w->isVisible() && view->rect().contains(r);
    };
    EXPECT_TRUE(unutra(kontrola<QLabel>("ukupno"))) << "the totals line";
    EXPECT_TRUE(unutra(lista)) << "the look-up list";
    // The list's viewport must be at least seven default row heights tall.
    EXPECT_GE(lista->viewport()->height(), 7 * lista->verticalHeader()->defaultSectionSize())
        << "seven whole lines";
    EXPECT_TRUE(unutra(kontrola<QWidget>("partner"))) << "the partner field of the header";
    EXPECT_TRUE(unutra(kontrola<QLabel>("obavijest"))) << "the notice line";
    QTest::keyClick(pretraga, Qt::Key_Escape);
    QApplication::processEvents();
}

// A digit in the partner box is part of a code, not the start of a name search; a letter
// starts the search.
TEST_F(MainWindow, ADigitInThePartnerBoxOpensNoSearchAndALetterDoes) {
    komanda("Novi")->trigger();
    QApplication::processEvents();
    auto* partner = kontrola<QComboBox>("partner");
    partner->setFocus();
    QApplication::processEvents();
    // Two digits, which type into the code, and one letter; only the letter should open the
    // search.
    const struct {
        Qt::Key tipka;
        bool pretraga;
    } slucajevi[] = {{Qt::Key_5, false}, {Qt::Key_0, false}, {Qt::Key_K, true}};
    for (const auto& s : slucajevi) {
        bool otvorena = false;
        // Queued for each key: if a dialog is modal when the timer fires, it is noted and
        // rejected. With no dialog, it fires during processEvents below, so `otvorena` is set
        // before it is read.
        QTimer::singleShot(0, [&otvorena] {
            if (auto* prozor = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                otvorena = true;
                prozor->reject();
            }
        });
        QTest::keyClick(partner, s.tipka);
        QApplication::processEvents();
        EXPECT_EQ(otvorena, s.pretraga) << s.tipka;
        // The search is rejected, so no case chooses a partner.
        EXPECT_TRUE(forma.dokument().zaglavlje().field("partnerid").isNull()) << s.tipka;
    }
    QTest::keyClick(partner, Qt::Key_Escape);
    QApplication::processEvents();
}

TEST_F(MainWindow, FieldsThatCannotBeTypedTakeNoFocus) {
    komanda("Novi")->trigger();
    QApplication::processEvents();
    // Every read-only line edit in the view must refuse the focus, so Enter and Tab never stop on
    // a field that cannot be typed.
    for (QLineEdit* polje : view->findChildren<QLineEdit*>()) {
        if (polje->isReadOnly()) {
            EXPECT_EQ(polje->focusPolicy(), Qt::NoFocus) << polje->objectName().toStdString();
        }
    }
    EXPECT_EQ(kontrola<QLineEdit>("sifraPartnera")->focusPolicy(), Qt::NoFocus);
    // Escape leaves the new header, and the window returns to no open document.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(forma.dokument().stanje(), StanjeProzora::nista);
}

// The purchase value and the purchase-price column show for the kinds named in
// `dokumenti_koriste_NC` and not for others; quantities in the item grid have three decimals
// and prices as many as `FAKTURA_zaokruzenje` says.
TEST_F(MainWindow, PurchaseValueAndGridNumbersFollowTheSettings) {
    // The first case names kind 1, the kind Novi opens (the stored invoice in the first test has
    // vdokid 1), for purchase prices. The other two name only kind 8 and differ in price rounding.
    const struct {
        const char* vrsteSaNabavnom = nullptr;
        const char* zaokruzenje = nullptr;
        bool nabavna;
        const char* cijena = nullptr;
    } slucajevi[] = {{"#1#", "3", true, "4,124"}, {"#8#", "3", false, "4,124"}, {"#8#", "2", false, "4,12"}};
    for (const auto& s : slucajevi) {
        // Labels every failure with the case it belongs to.
        SCOPED_TRACE(std::string(s.vrsteSaNabavnom) + " zaokruženje " + s.zaokruzenje);
        dm1.setParam("dokumenti_koriste_NC", s.vrsteSaNabavnom);
        dm1.setParam("FAKTURA_zaokruzenje", s.zaokruzenje);
        // Runs after the settings change and before Novi, so each case's document is opened with
        // that case's settings.
        forma.FormActivate();
        komanda("Novi")->trigger();
        QApplication::processEvents();
        ProzorDokumenta& dokument = forma.dokument();
        // The partner is set in the header data directly, so confirming does not need the partner
        // box.
        dokument.zaglavlje().setField("partnerid", "1");
        kontrola<QPushButton>("potvrdiUnos")->click();
        QApplication::processEvents();
        ASSERT_EQ(dokument.stanje(), StanjeProzora::laviranje);
        QWidget* artikli = view->findChild<QTabWidget*>()->widget(0);
        kontrola<QPushButton>("novaStavka", artikli)->click();
        QApplication::processEvents();
        ASSERT_EQ(dokument.stanje(), StanjeProzora::stavke);
        StavkeDokumenta& stavke = forma.stavke();
        stavke.izaberiArtikal(1);
        stavke.ulazUBrojPaketa();
        stavke.artikli().setField("kolicina", "2");
        // Four decimal places, so the grid's rounding to three or two is visible.
        stavke.artikli().setField("cijena", "4.1237");
        stavke.artikli().setField("ncijena", "3.1234");
        // Called as the view would call it on leaving the quantity or price field.
        stavke.izlazIzKolicineIliCijene(StranicaStavki::artikli);
        kontrola<QPushButton>("potvrdiStavku", artikli)->click();
        QApplication::processEvents();
        ASSERT_EQ(dokument.stanje(), StanjeProzora::laviranje);

        auto* nabavna = kontrola<QLabel>("nabavnaVrijednost");
        EXPECT_EQ(nabavna->isVisible(), s.nabavna);
        // 2 × 3.1234 = 6.2468, shown as 6,25; the text is the same whether the label is visible or
        // not.
        EXPECT_EQ(nabavna->text().toStdString(), "NABAVNA VRIJEDNOST: 6,25") << "2 × 3.1234";
        auto* mreza = artikli->findChild<QTableWidget*>();
        ASSERT_NE(mreza, nullptr);
        ASSERT_EQ(mreza->rowCount(), 1);
        std::map<std::string, std::string> celije;
        for (int c = 0; c < mreza->columnCount(); ++c)
            celije[mreza->horizontalHeaderItem(c)->text().toStdString()] =
                mreza->item(0, c)->text().toStdString();
        // Quantity always shows three decimals, whatever the price rounding.
        EXPECT_EQ(celije["Količina"], "2,000");
        // 4.1237 rounds to 4,124 with FAKTURA_zaokruzenje 3 and to 4,12 with 2.
        EXPECT_EQ(celije["Cijena bez PDV"], s.cijena);
        // When the column is absent, the cell counts as empty, which is what the cases without
        // purchase prices expect.
        EXPECT_EQ(celije.count("Nabavna cijena") ? celije["Nabavna cijena"] : "", s.nabavna ? "3,123" : "");
        // Storing closes the document, so the next case starts from no open document.
        komanda("Skloni (ažuriraj)")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(dokument.stanje(), StanjeProzora::nista);
    }
    dm1.setParam("dokumenti_koriste_NC", "#8#");
    dm1.setParam("FAKTURA_zaokruzenje", "2");
}

// The partner boxes' context menu does what their keys do: "pretraživanje" opens the search
// with the box's text, "dodaj novog partnera" the partner catalogue for adding.
TEST_F(MainWindow, ThePartnerBoxContextMenuSearchesAndAddsPartners) {
    komanda("Novi")->trigger();
    QApplication::processEvents();
    auto* partner = kontrola<QComboBox>("partner");
    // Both boxes use a custom context menu, and the menu found next by its name holds exactly two
    // entries.
    EXPECT_EQ(partner->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(kontrola<QLineEdit>("sifraPartnera")->contextMenuPolicy(), Qt::CustomContextMenu);
    auto* meni = view->findChild<QMenu*>("meniPartnera");
    ASSERT_NE(meni, nullptr);
    std::map<std::string, QAction*> stavke;
    for (QAction* a : meni->actions())
        stavke[a->text().toStdString()] = a;
    ASSERT_EQ(stavke.size(), 2u);
    ASSERT_TRUE(stavke.count("pretraživanje") && stavke.count("dodaj novog partnera"));

    // Queued before the trigger, because the search opens as a modal window.
    odaberiUPretrazi("Neretva");
    stavke["pretraživanje"]->trigger();
    nakonModalnog();
    EXPECT_EQ(forma.dokument().zaglavlje().field("partnerid").asInt(), 4);
    EXPECT_EQ(partner->currentText(), "Hotel Neretva d.d.");

    std::string naslov;
    // The partner catalogue is only observed: its title is taken, and it is closed without adding
    // anyone.
    uModalnom([&naslov](QWidget& prozor) {
        naslov = prozor.windowTitle().toStdString();
        auto* dijalog = qobject_cast<QDialog*>(&prozor);
        ASSERT_NE(dijalog, nullptr);
        dijalog->reject();
    });
    stavke["dodaj novog partnera"]->trigger();
    nakonModalnog();
    EXPECT_EQ(naslov, "AŽURIRANJE PARTNERA");
    EXPECT_EQ(forma.dokument().zaglavlje().field("partnerid").asInt(), 4)
        << "closed without a partner: unchanged";
    // Only the enabled cancel button is clicked; others with the same text are skipped.
    for (QPushButton* dugme : view->findChildren<QPushButton*>())
        if (dugme->text() == "otkaži unos/ispravku" && dugme->isEnabled()) dugme->click();
    QApplication::processEvents();
    EXPECT_EQ(forma.dokument().stanje(), StanjeProzora::nista);
}

} // namespace

namespace {

// "Ispravi" opens the list of stored documents: the partner filter narrows the grid, Enter
// on a row opens that document for correction in the main window.
TEST_F(MainWindow, IspraviShowsTheListAndEnterOpensTheChosenDocument) {
    auto prodaja = velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));
    // Two stored documents, of partners 1 and 2. Document 9002 has one article row, 5 × 10 + 8.5
    // tax = 58.5, matching its uiznos.
    prodaja->execute(
        "insert into dokument(id,vdokid,partnerid,datum,extbrojdok,placanjeid,uiznos,mjisporuke) values"
        "(9001,1,1,'2026-03-01','101/26',2,117.00,'Sarajevo, skladište Rajlovac'),"
        "(9002,1,2,'2026-03-04','102/26',2,58.50,'')");
    prodaja->execute(
        "insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(9002,1,5,10,8.5,58.5)");
    QAction* ispravi = komanda("Ispravi");
    ASSERT_TRUE(ispravi && ispravi->isEnabled());
    int redova = -1, nakonFiltera = -1;
    QString prviBroj, naslov;
    // Runs inside the document list: counts all rows, narrows them to the partner of 9002, and
    // presses Enter on the row that remains.
    uModalnom([&](QWidget& prozor) {
        naslov = prozor.windowTitle();
        auto* mreza = prozor.findChild<QTableView*>("mreza");
        ASSERT_NE(mreza, nullptr);
        redova = mreza->model()->rowCount();
        auto* partner = prozor.findChild<QComboBox*>("partnerLista");
        auto* izdvoji = prozor.findChild<QCheckBox*>("partnerIzdvoji");
        ASSERT_TRUE(partner && izdvoji);
        partner->setCurrentIndex(partner->findText("Đurić i sinovi d.o.o."));
        izdvoji->click();
        nakonFiltera = mreza->model()->rowCount();
        prviBroj = mreza->model()->index(0, 1).data().toString();
        QTest::keyClick(mreza, Qt::Key_Return);
    });
    ispravi->trigger();
    nakonModalnog();
    EXPECT_EQ(naslov, "IZBOR POSTOJEĆEG DOKUMENTA");
    // Compared to a count of the table, not a fixed number, because earlier tests in the suite may
    // have stored documents in the same database.
    EXPECT_EQ(redova, prodaja->query("select count(*) from dokument").rows()[0][0].asInt());
    EXPECT_EQ(prviBroj, "102/26");
    EXPECT_EQ(nakonFiltera, 1);
    EXPECT_EQ(forma.dokument().stanje(), StanjeProzora::laviranje);
    EXPECT_EQ(forma.dokument().zaglavlje().field("id").asInt(), 9002);
    EXPECT_EQ(forma.dokument().naslovPanela(), "ISPRAVKA DOKUMENTA");
    // Ispravi stays disabled while a document is open for correction.
    EXPECT_FALSE(komanda("Ispravi")->isEnabled());
    prompt.messages.clear();
    // The opened document is deleted through the window and the controls return to no document.
    // Then both inserted documents and their article rows are removed directly.
    forma.dokument().brisiDokument(9002);
    forma.setujKontroleZaEdit(StanjeProzora::nista);
    prodaja->execute("delete from dokument where id in (9001,9002)");
    prodaja->execute("delete from artdok where dokumentid in (9001,9002)");
}

} // namespace

namespace {

// "e-Isporuke / e-Nabavke" from the menu: the month typed in the period dialog, the folder
// chosen in the folder chooser, and the message naming both files written there.
TEST_F(MainWindow, EFilesAskTheMonthAndTheFolderAndNameTheFilesWritten) {
    namespace fs = std::filesystem;
    // The tax number is saved here and restored at the end, because the file names below start
    // with the value set next.
    const std::string porBroj = forma.distributer().getParam("porBroj");
    forma.distributer().setParam("porBroj", "201234560005");
    // The process id keeps parallel runs from sharing the folder.
    const fs::path folder = fs::temp_directory_path() / ("velmora-e-fajlovi-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    QAction* evidencije = komanda("e-Isporuke / e-Nabavke");
    ASSERT_TRUE(evidencije && evidencije->isEnabled());
    QString naslovMjeseca, naslovFoldera, ponudjen;
    uModalnom([&](QWidget& dijalog) {
        auto* mjesec = dijalog.findChild<QLineEdit*>("vrijednost");
        ASSERT_NE(mjesec, nullptr);
        naslovMjeseca = qobject_cast<QGroupBox*>(mjesec->parentWidget())->title();
        mjesec->setText("3");
        // Queued inside the month dialog before its ok click, which opens the folder chooser as
        // the next modal window.
        uModalnom([&](QWidget& prozor) {
            auto* izbor = qobject_cast<QFileDialog*>(&prozor);
            ASSERT_NE(izbor, nullptr) << "no folder chooser";
            naslovFoldera = izbor->windowTitle();
            ponudjen = izbor->directory().absolutePath();
            // The chooser is pointed at the test folder after the folder it offered has been
            // noted.
            izbor->setDirectory(QString::fromStdString(folder.string()));
            QMetaObject::invokeMethod(izbor, "accept"); // the button "Choose" would do the same
        });
        dijalog.findChild<QPushButton*>("ok")->click();
    });
    prompt.messages.clear();
    evidencije->trigger();
    nakonModalnog();
    EXPECT_EQ(naslovMjeseca, "e-Isporuke / e-Nabavke za mjesec");
    EXPECT_EQ(naslovFoldera, "Izbor foldera za fajlove e-Isporuke i e-Nabavke");
    EXPECT_EQ(fs::path(ponudjen.toStdString()), fs::canonical(dataFolder())) << "no folder used yet";
    // Each name begins with the tax number set above.
    const fs::path isporuke = folder / "201234560005_2603_2_01.csv";
    const fs::path nabavke = folder / "201234560005_2603_1_01.csv";
    EXPECT_EQ(prompt.messages,
              std::vector<std::string>{"Fajlovi za 3/2026 su snimljeni:\ne-Isporuke: " + isporuke.string() +
                                       "\ne-Nabavke: " + nabavke.string()});
    EXPECT_TRUE(fs::is_regular_file(isporuke));
    EXPECT_TRUE(fs::is_regular_file(nabavke));
    forma.distributer().setParam("porBroj", porBroj);
    // Cleared so a later run again starts with no folder used.
    forma.distributer().setParam("folderEvidencijaPDV", "");
    fs::remove_all(folder);
}

TEST(OpenItemsGrid, AmountsKeepEveryDigitAndTheirSign) {
    // -0.001 rounds to zero and shows without a minus. Thousands are grouped by commas with a dot
    // before the cents, up to twelve integer digits.
    const std::pair<double, const char*> slucajevi[] = {{0, "0.00"},
                                                        {-0.001, "0.00"},
                                                        {999.5, "999.50"},
                                                        {1000, "1,000.00"},
                                                        {-150, "-150.00"},
                                                        {12345678.9, "12,345,678.90"},
                                                        {-10000000, "-10,000,000.00"},
                                                        {123456789012.34, "123,456,789,012.34"}};
    for (const auto& [iznos, tekst] : slucajevi)
        EXPECT_EQ(ui::iznosSaZarezima(iznos).toStdString(), tekst) << iznos;
}

// "Otvorene stavke" from the menu: the view is built with the settings typed in the window,
// and the grid shows a balance of more than ten million in full.
TEST_F(MainWindow, OpenItemsWindowBuildsTheViewFromItsSettings) {
    auto fin = velmora::testing::connectToTestServer("finansije_" + std::to_string(firmaId) + "_2026");
    // Partner 2 owes 12,345,778.90 − 100 = 12,345,678.90. Partner 3 has only a credit of 150, a
    // balance of −150.00.
    fin->execute("insert into konnal(nalogid,rbr,kontoid,partnerid,duguje,potrazuje,datum) values"
                 "(1,1,'2110',2,12345778.90,100,'2026-01-05'),(1,2,'2110',3,0,150,'2026-01-06')");
    // Otvorene stavke sits on the bar itself, which komanda does not search.
    QAction* otvorene = nullptr;
    for (QAction* a : view->menuBar()->actions())
        if (bezMnemonika(a->text()) == "Otvorene stavke") otvorene = a;
    ASSERT_TRUE(otvorene && otvorene->isEnabled());
    QString saldo, broj, naziv;
    int redova = -1, jedanPartner = -1;
    QString negativni;
    uModalnom([&](QWidget& prozor) {
        auto* tolerancija = prozor.findChild<QLineEdit*>("tolerancija");
        auto* vanRoka = prozor.findChild<QCheckBox*>("vanRoka");
        auto* generisi = prozor.findChild<QPushButton*>("BitBtn1");
        auto* mreza = prozor.findChild<QTableWidget*>("mreza");
        auto* partner = prozor.findChild<QComboBox*>("partner");
        ASSERT_TRUE(tolerancija && vanRoka && generisi && mreza && partner);
        // The tolerance comes prefilled as 0,10.
        EXPECT_EQ(tolerancija->text(), "0,10");
        vanRoka->setChecked(false);
        generisi->click();
        redova = mreza->rowCount();
        // Guarded so an empty grid leaves the strings empty and fails the checks below rather than
        // reading a null item.
        if (redova > 0) {
            naziv = mreza->item(0, 1)->text();
            saldo = mreza->item(0, 4)->text();
        }
        broj = prozor.findChild<QLabel*>("brojPartnera")->text();
        partner->setCurrentIndex(partner->findText("Šumarija Žepče"));
        generisi->click();
        jedanPartner = mreza->rowCount();
        if (jedanPartner > 0) negativni = mreza->item(0, 4)->text();
        static_cast<QDialog&>(prozor).reject();
    });
    otvorene->trigger();
    nakonModalnog();
    EXPECT_EQ(redova, 1);
    EXPECT_EQ(naziv, "Đurić i sinovi d.o.o.");
    EXPECT_EQ(saldo, "12,345,678.90");
    // The partner count is right-aligned in a field five characters wide.
    EXPECT_EQ(broj, "    1");
    EXPECT_EQ(jedanPartner, 1);
    EXPECT_EQ(negativni, "-150.00");
    // Removes every row of konnal, the two inserted here included.
    fin->execute("delete from konnal");
}

} // namespace
