// The real main window with its document panel, driven by the keyboard as a bookkeeper
// would: a demo company opened from the command line, "Novi", the header, an article item
// and a service item, storing; the rows are then read from the company tables.

#include "admin/database_creation.h"
#include "core/data_module.h"
#include "core/db/data_set.h"
#include "core/dm_firma.h"
#include "core/windows/glavni_prozor.h"
#include "documents/datumi.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"
#include "reports/tests/demo_firma.h"
#include "ui/glavni_prozor_view.h"
#include "ui/keyboard.h"
#include "ui/qt_prompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QHeaderView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace velmora;

constexpr int firmaId = 983;
const std::string radnaBaza = "t_radna_983";

// Boxes are recorded instead of shown; questions are answered no.
class RecordingQtPrompt : public ui::QtPrompt {
  public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool question(const std::string& text) override {
        questions.push_back(text);
        return false;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

QApplication& application() { return *static_cast<QApplication*>(QApplication::instance()); }

// The name of the control that has the focus; the editor of a drop-down counts as the
// drop-down.
std::string fokus() {
    QWidget* widget = QApplication::focusWidget();
    if (!widget) return "(nothing)";
    if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && combo->lineEdit() == widget)
        widget = combo;
    return widget->objectName().toStdString();
}

// Runs `korak` on the modal window once it is open (the caller then opens it).
void uModalnom(std::function<void(QWidget&)> korak) {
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
        polje->clear();
        QTest::keyClicks(polje, tekst);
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
        auto server = velmora::testing::connectToTestServer();
        server->execute("drop database if exists " + radnaBaza);
        kreirajBazuPodataka(*server, *server, radnaBaza, velmora::testing::prodajaDemoFirme(firmaId),
                            [](const std::string&) {});
    }
    static void TearDownTestSuite() {
        auto server = velmora::testing::connectToTestServer();
        velmora::testing::ukloniDemoFirmu(*server, firmaId);
        server->execute("drop database if exists " + radnaBaza);
    }

    void SetUp() override {
        application().installEventFilter(&enterAsTab);
        forma.registrujParametre({std::to_string(firmaId), "2026"});
        ASSERT_TRUE(forma.FormCreate([](TFormIzborFirme&) { return false; }));
        view = std::make_unique<ui::GlavniProzorView>(forma, dm1, dmFirma, dmLokalni, prompt);
        view->show();
        QApplication::setActiveWindow(view.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        view.reset();
        application().removeEventFilter(&enterAsTab);
    }

    QAction* komanda(const QString& naziv) {
        for (QAction* meni : view->menuBar()->actions())
            if (meni->menu())
                for (QAction* action : meni->menu()->actions())
                    if (action->text() == naziv) return action;
        return nullptr;
    }
    template <class T = QWidget> T* kontrola(const QString& ime, QWidget* u = nullptr) {
        T* nadjena = (u ? u : view.get())->findChild<T*>(ime);
        EXPECT_NE(nadjena, nullptr) << ime.toStdString();
        return nadjena;
    }
    // Enter in the focused control, as the user presses it.
    void enter() {
        QWidget* widget = QApplication::focusWidget();
        ASSERT_NE(widget, nullptr);
        QTest::keyClick(widget, Qt::Key_Return);
        QApplication::processEvents();
    }
    std::string obavijest() { return kontrola<QLabel>("obavijest")->text().toStdString(); }
    // A closed modal window gives the activation back to the main window, which focuses
    // the control its panel chose last (the offscreen platform does not do it by itself).
    void nakonModalnog() {
        QApplication::processEvents();
        QApplication::setActiveWindow(view.get());
        QApplication::processEvents();
    }

    ui::EnterAsTab enterAsTab;
    TDataModule1 dm1;
    TDM_firma dmFirma;
    TDMlokalni dmLokalni{radnaBaza};
    RecordingQtPrompt prompt;
    TForm1 forma{dm1, dmFirma, dmLokalni, prompt};
    std::unique_ptr<ui::GlavniProzorView> view;
};

TEST_F(MainWindow, AnInvoiceWithAnArticleAndAServiceIsStoredIntoTheCompanyTables) {
    QAction* novi = komanda("Novi");
    ASSERT_TRUE(novi && novi->isEnabled());
    novi->trigger();
    ASSERT_EQ(forma.dokument().stanje(), "novidokument");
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    nakonModalnog();
    EXPECT_EQ(forma.dokument().zaglavlje().field("partnerid").asInt(), 4);
    EXPECT_EQ(kontrola<QComboBox>("partner")->currentText(), "Hotel Neretva d.d.");
    EXPECT_EQ(fokus(), "mjestoIsporuke");
    enter();
    EXPECT_EQ(fokus(), "datumIsporuke");
    enter();
    ASSERT_EQ(fokus(), "rokDana");
    EXPECT_EQ(kontrola<QLineEdit>("rokDana")->text(), "15");
    enter();
    EXPECT_EQ(fokus(), "rok");
    const std::string rok = dodajDane(danasnjiDatum(), 15);
    EXPECT_EQ(kontrola<QLineEdit>("rok")->text().toStdString(), Datum::izSql(rok).kratko());
    enter();
    ASSERT_EQ(fokus(), "nacinPlacanja");
    enter();
    ASSERT_EQ(fokus(), "potvrdiUnos") << "after the payment kind: \"potvrdi unos\"";
    enter();
    ASSERT_EQ(forma.dokument().stanje(), "laviranje");
    const int id = static_cast<int>(forma.dokument().zaglavlje().field("id").asInt());
    ASSERT_GT(id, 0);

    // An article item: "nova stavka", the article's id and Enter, the package count.
    auto* stranice = view->findChild<QTabWidget*>();
    ASSERT_NE(stranice, nullptr);
    QWidget* artikli = stranice->widget(0);
    EXPECT_EQ(fokus(), "novaStavka");
    enter();
    ASSERT_EQ(forma.dokument().stanje(), "stavke");
    ASSERT_EQ(fokus(), "pretragaArtikla");
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QApplication::processEvents();
    enter();
    ASSERT_EQ(fokus(), "brojpaketa") << "one article has this id: Enter takes it and goes to the package count";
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
    ASSERT_EQ(fokus(), "potvrdiStavku") << "the discount fields are passed over, \"potvrdi unos\" comes first";
    const auto porukePrije = prompt.messages.size();
    enter();
    ASSERT_EQ(forma.dokument().stanje(), "laviranje");
    // 40 × 4.00 less the partner's 5 % (the assortment allows it), with 17 % VAT.
    EXPECT_EQ(obavijest(), "Prihod po osnovu robe automatski preračunat!   bilo: 0.00   sada: 177.84");
    EXPECT_EQ(prompt.messages.size(), porukePrije) << "the notice opens no box";

    // A service item: its page, "nova stavka", Ctrl+F and the search, quantity and price.
    stranice->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* usluge = stranice->widget(1);
    ASSERT_EQ(fokus(), "novaStavka");
    enter();
    ASSERT_EQ(fokus(), "nazivUsluge");
    odaberiUPretrazi("Najam");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    nakonModalnog();
    EXPECT_EQ(forma.stavke().usluge().field("uslugaid").asInt(), 4);
    ASSERT_EQ(fokus(), "brojpaketa");
    enter();
    ASSERT_EQ(fokus(), "kolicina");
    QLineEdit* kolicina = kontrola<QLineEdit>("kolicina", usluge);
    kolicina->selectAll();
    QTest::keyClicks(kolicina, "2");
    enter();
    ASSERT_EQ(fokus(), "cijena");
    kontrola<QLineEdit>("cijena", usluge)->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "500");
    QPushButton* potvrdi = nullptr;
    for (QPushButton* dugme : usluge->findChildren<QPushButton*>())
        if (dugme->text() == "potvrdi unos") potvrdi = dugme;
    ASSERT_NE(potvrdi, nullptr);
    potvrdi->click();
    QApplication::processEvents();
    ASSERT_EQ(forma.dokument().stanje(), "laviranje");
    EXPECT_EQ(obavijest(), "Prihod po osnovu robe automatski preračunat!   bilo: 0.00   sada: 1289.34");

    // "Skloni (ažuriraj)": an invoice without a fiscal receipt reminds, the default device
    // kind being set up.
    prompt.messages.clear();
    QAction* skloni = komanda("Skloni (ažuriraj)");
    ASSERT_TRUE(skloni && skloni->isEnabled());
    skloni->trigger();
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"UPOZORENJE: Niste štampali fiskalni isječak!"});
    EXPECT_EQ(forma.dokument().stanje(), "ništa");

    auto prodaja = velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId));
    db::ResultSet dokument = prodaja->query(
        "select partnerid,vdokid,placanjeid,rok,uiznos,uporez,ukBProba,extbrojdok from dokument where id=" +
        std::to_string(id));
    ASSERT_EQ(dokument.size(), 1u);
    EXPECT_EQ(dokument.at(0, "partnerid").asInt(), 4);
    EXPECT_EQ(dokument.at(0, "vdokid").asInt(), 1);
    EXPECT_EQ(dokument.at(0, "placanjeid").asInt(), 2);
    EXPECT_EQ(dokument.at(0, "rok").asString(), rok);
    EXPECT_DOUBLE_EQ(dokument.at(0, "uiznos").asDouble(), 1289.34);
    EXPECT_DOUBLE_EQ(dokument.at(0, "uporez").asDouble(), 187.34);
    EXPECT_DOUBLE_EQ(dokument.at(0, "ukBProba").asDouble(), 1289.34);
    EXPECT_FALSE(dokument.at(0, "extbrojdok").asString().empty());
    db::ResultSet artikal = prodaja->query(
        "select artikalid,brojpaketa,kolicina,cijena,popproc,popust,porez,iznos from artdok where dokumentid=" +
        std::to_string(id));
    ASSERT_EQ(artikal.size(), 1u);
    EXPECT_EQ(artikal.at(0, "artikalid").asInt(), 1);
    EXPECT_EQ(artikal.at(0, "brojpaketa").asInt(), 2);
    EXPECT_DOUBLE_EQ(artikal.at(0, "kolicina").asDouble(), 40);
    EXPECT_DOUBLE_EQ(artikal.at(0, "cijena").asDouble(), 4);
    EXPECT_DOUBLE_EQ(artikal.at(0, "popproc").asDouble(), 5);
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
    EXPECT_DOUBLE_EQ(usluga.at(0, "popust").asDouble(), 50);
    EXPECT_DOUBLE_EQ(usluga.at(0, "porez").asDouble(), 161.50);
    EXPECT_DOUBLE_EQ(usluga.at(0, "iznos").asDouble(), 1111.50);
    auto radna = velmora::testing::connectToTestServer(radnaBaza);
    EXPECT_TRUE(radna->query("select id from dokument where id=" + std::to_string(id)).empty())
        << "the working copy is removed";
    EXPECT_TRUE(prompt.questions.empty());
}

// A 1366 x 768 laptop screen less a task bar and the window's title bar.
constexpr int malaSirina = 1366, malaVisina = 768 - 40 - 30;

TEST_F(MainWindow, TheDocumentFitsASmallLaptopScreenWithTheLookUpListOpen) {
    komanda("Novi")->trigger();
    QApplication::processEvents();
    kontrola<QPushButton>("potvrdiUnos")->click();
    QApplication::processEvents();
    auto* stranice = view->findChild<QTabWidget*>();
    ASSERT_NE(stranice, nullptr);
    QWidget* artikli = stranice->widget(0);
    kontrola<QPushButton>("novaStavka", artikli)->click();
    QApplication::processEvents();
    ASSERT_EQ(forma.dokument().stanje(), "stavke");
    for (QRadioButton* dugme : artikli->findChildren<QRadioButton*>())
        if (dugme->text() == "barKod") dugme->click();
    auto* pretraga = kontrola<QLineEdit>("pretragaArtikla", artikli);
    pretraga->selectAll();
    QTest::keyClicks(pretraga, "387"); // every demo barcode starts so: eight rows, seven lines
    QApplication::processEvents();
    auto* lista = kontrola<QTableWidget>("listaArtikala", artikli);
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->rowCount(), 8);

    const QSize najmanja = view->minimumSizeHint();
    EXPECT_LE(najmanja.height(), malaVisina);
    EXPECT_LE(najmanja.width(), malaSirina);
    view->resize(malaSirina, malaVisina);
    QApplication::processEvents();
    ASSERT_EQ(view->height(), malaVisina) << "the window is not forced taller than the screen";
    auto unutra = [this](QWidget* w) {
        const QRect r(w->mapTo(view.get(), QPoint(0, 0)), w->size());
        return w->isVisible() && view->rect().contains(r);
    };
    EXPECT_TRUE(unutra(kontrola<QLabel>("ukupno"))) << "the totals line";
    EXPECT_TRUE(unutra(lista)) << "the look-up list";
    EXPECT_GE(lista->viewport()->height(), 7 * lista->verticalHeader()->defaultSectionSize()) << "seven whole lines";
    EXPECT_TRUE(unutra(kontrola<QWidget>("partner"))) << "the partner field of the header";
    EXPECT_TRUE(unutra(kontrola<QLabel>("obavijest"))) << "the notice line";
    QTest::keyClick(pretraga, Qt::Key_Escape);
    QApplication::processEvents();
}

TEST_F(MainWindow, FieldsThatCannotBeTypedTakeNoFocus) {
    komanda("Novi")->trigger();
    QApplication::processEvents();
    for (QLineEdit* polje : view->findChildren<QLineEdit*>()) {
        if (polje->isReadOnly()) {
            EXPECT_EQ(polje->focusPolicy(), Qt::NoFocus) << polje->objectName().toStdString();
        }
    }
    EXPECT_EQ(kontrola<QLineEdit>("sifraPartnera")->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(forma.dokument().stanje(), "ništa");
}

} // namespace
