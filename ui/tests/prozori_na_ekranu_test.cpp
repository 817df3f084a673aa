// Every window of the program opened the way the user opens it, from the main window of a
// demo company, on a laptop screen: 1366 × 768 less the desktop panel (the executable's screen
// is 1366 × 728). Each window must fit with its title bar, show every push button whole, and
// caption its grid columns and fields in words, not with the database's column names.

#include "core/data_module.h"
#include "core/database_creation.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "reports/tests/demo_firma.h"
#include "shell/glavni_prozor.h"
#include "ui/glavni_prozor_view.h"
#include "ui/mnemonici.h"
#include "ui/na_ekranu.h"
#include "ui/qt_prompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

using velmora::ui::bezMnemonika;

using namespace velmora;
using namespace velmora::shell;

constexpr int firmaId = 986;
const std::string radnaBaza = "t_radna_986";
constexpr int naslovnaTraka = ui::visinaNaslovneTrake;

// Boxes are recorded instead of shown; questions are answered no.
class TihiPrompt : public ui::QtPrompt {
  public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool question(const std::string&) override { return false; }
    std::vector<std::string> messages;
};

// Column names that are also the plain Bosnian word a caption would use, and "id", which
// the company list and the article choice of the settings ("id", "kat.broj", "barkod",
// "naziv") show as the word the bookkeeper knows the number by.
const std::set<QString> rijeciKaoKolone = {
    "naziv", "mjesto", "ulica", "telefon", "oblast", "barkod", "opis",   "konto",  "datum",  "rok", "popust",
    "tekst", "mjera",  "email", "status",  "država", "drzava", "cijena", "mjesec", "godina", "id",
};

// A window a step at a time: a command of the menu bar, of the main window's pop-up menu,
// or a button of the window the previous step opened.
struct Korak {
    enum Vrsta { meni, popup, dugme } vrsta;
    QString naziv;
};

struct Prozor {
    const char* ime;
    std::vector<Korak> put;
    bool natpisi = true; // whether the window's captions are checked too
};

const Prozor prozori[] = {
    {"lista dokumenata", {{Korak::meni, "Ispravi"}}},
    {"dokumenti za period", {{Korak::meni, "Dokumenti za period"}}},
    {"KIF za period", {{Korak::meni, "KIF"}}},
    {"KUF za period", {{Korak::meni, "KUF"}}},
    {"PDV prijava", {{Korak::meni, "PDV prijava"}}},
    {"ažuriranje KIF-a", {{Korak::meni, "Ažuriranje KIF-a"}}},
    {"KUF domaće tržište", {{Korak::meni, "Ažuriranje KUF-a - DOMAĆE TRŽIŠTE"}}},
    {"KUF uvoz", {{Korak::meni, "Ažuriranje KUF-a - UVOZ"}}},
    {"otvorene stavke", {{Korak::meni, "Otvorene stavke"}}},
    {"dodatak uz PDV prijavu", {{Korak::meni, "Dodatak uz PDV prijavu"}}},
    {"akcizne markice", {{Korak::meni, "Narudžbe/ulaz akciznih markica"}}},
    {"administracija", {{Korak::meni, "Administracija"}}},
    {"katalog artikala", {{Korak::meni, "Administracija"}, {Korak::dugme, "ARTIKAL"}}},
    {"katalog usluga", {{Korak::meni, "Administracija"}, {Korak::dugme, "USLUGA"}}},
    {"katalog partnera", {{Korak::meni, "Administracija"}, {Korak::dugme, "PARTNER"}}},
    {"asortiman", {{Korak::meni, "Administracija"}, {Korak::dugme, "ASORTIMAN"}}},
    {"vrste dokumenata", {{Korak::meni, "Administracija"}, {Korak::dugme, "VRSTA DOKUMENTA"}}},
    {"parametri", {{Korak::meni, "Administracija"}, {Korak::dugme, "PARAMETAR"}}},
    {"definicije izvještaja", {{Korak::popup, "definicije izvještaja"}}},
    {"globalni parametri", {{Korak::popup, "globalni parametri"}}},
    {"postavke aplikacije", {{Korak::popup, "postavke aplikacije"}}},
    {"detalji firme", {{Korak::popup, "globalni parametri"}, {Korak::dugme, "detaljiOFirmi"}}},
};

// The column names of the company's tables and of the global ones.
std::set<QString> imenaKolona() {
    auto server = velmora::testing::connectToTestServer();
    std::set<QString> imena;
    const db::ResultSet redovi = server->query(
        "select distinct column_name as ime from information_schema.columns where table_schema in (" +
        server->quote(velmora::testing::prodajaDemoFirme(firmaId)) + "," + server->quote(globalDatabase()) +
        ")");
    for (const auto& red : redovi.rows())
        imena.insert(QString::fromStdString(red[0].asString()));
    return imena;
}

// Whether the whole button is seen: inside the window and inside every widget around it.
bool dugmeCijeloVidljivo(const QPushButton& dugme) {
    const QWidget* prozor = dugme.window();
    const QRect cijelo(dugme.mapTo(prozor, QPoint(0, 0)), dugme.size());
    QRect vidljivo = cijelo;
    for (const QWidget* w = dugme.parentWidget(); w != prozor; w = w->parentWidget())
        vidljivo &= QRect(w->mapTo(prozor, QPoint(0, 0)), w->size());
    vidljivo &= prozor->rect();
    return vidljivo == cijelo;
}

// The demo company's main window on the laptop screen, and the checks of a window.
class EkranFirme : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        velmora::testing::registrujDemoFirmu(firmaId, "Demo Ekran d.o.o.");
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
        forma.registrujParametre({std::to_string(firmaId), "2026"});
        ASSERT_TRUE(forma.FormCreate([](TFormIzborFirme&) { return false; }));
        view = std::make_unique<ui::GlavniProzorView>(forma, dm1, dmFirma, dmLokalni, prompt);
        view->show();
        QApplication::processEvents();
    }

    // Takes step `i` of the path; the window of the last step is checked and every window
    // the path opened is closed again.
    void korak(const std::vector<Korak>& put, std::size_t i, QWidget& u) {
        const Korak& k = put[i];
        // Set up just before the step opens its window, whose modal loop then runs it.
        auto uOtvorenom = [this, &put, i] {
            QTimer::singleShot(0, [this, &put, i] {
                QWidget* modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr) << "nije otvoren prozor: " << put[i].naziv.toStdString();
                QApplication::processEvents();
                if (i + 1 == put.size()) {
                    provjeri(*modal);
                } else {
                    korak(put, i + 1, *modal);
                }
                modal->close();
            });
        };
        if (k.vrsta == Korak::meni) {
            QAction* akcija = komanda(k.naziv);
            ASSERT_TRUE(akcija && akcija->isEnabled()) << k.naziv.toStdString();
            uOtvorenom();
            akcija->trigger();
        } else if (k.vrsta == Korak::popup) {
            izPopupa(k.naziv, uOtvorenom);
        } else {
            QPushButton* d = u.findChild<QPushButton*>(k.naziv);
            for (QPushButton* b : u.findChildren<QPushButton*>())
                if (!d && bezMnemonika(b->text()) == k.naziv) d = b;
            ASSERT_TRUE(d && d->isEnabled()) << k.naziv.toStdString();
            uOtvorenom();
            d->click();
        }
    }
    QAction* komanda(const QString& naziv) {
        for (QAction* meni : view->menuBar()->actions()) {
            if (!meni->menu() && bezMnemonika(meni->text()) == naziv)
                return meni; // a command without a sub-menu
            if (meni->menu())
                for (QAction* action : meni->menu()->actions())
                    if (bezMnemonika(action->text()) == naziv) return action;
        }
        return nullptr;
    }
    // A command of the main window's pop-up menu, chosen with the mouse.
    void izPopupa(const QString& naziv, const std::function<void()>& uOtvorenom) {
        QTimer::singleShot(0, [naziv, uOtvorenom] {
            auto* meni = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(meni, nullptr);
            QAction* izabrana = nullptr;
            for (QAction* a : meni->actions())
                if (bezMnemonika(a->text()) == naziv) izabrana = a;
            meni->hide();
            ASSERT_NE(izabrana, nullptr) << naziv.toStdString();
            uOtvorenom();
            izabrana->trigger();
        });
        QContextMenuEvent dogadjaj(QContextMenuEvent::Mouse, QPoint(10, 10),
                                   view->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(view.get(), &dogadjaj);
    }

    void provjeri(QWidget& prozor) {
        // Where a window stands is the desktop's choice; its size is the window's own. A
        // maximised window is given the free area by the desktop, title bar included, so
        // what it must do is shrink to it.
        const QSize okvir = (prozor.isMaximized() ? prozor.minimumSizeHint().expandedTo(prozor.minimumSize())
                                                  : prozor.frameGeometry().size()) +
                            QSize(0, naslovnaTraka);
        EXPECT_TRUE(okvir.width() <= 1366 && okvir.height() <= 728)
            << "okvir s naslovnom trakom " << okvir.width() << "×" << okvir.height();
        for (const QPushButton* dugme : prozor.findChildren<QPushButton*>()) {
            if (dugme->window() != &prozor || !dugme->isVisibleTo(&prozor)) continue;
            EXPECT_TRUE(dugmeCijeloVidljivo(*dugme)) << "dugme \"" << dugme->text().toStdString() << "\"";
        }
        if (!provjeriNatpise) return;
        for (QString natpis : natpisi(prozor)) {
            natpis = natpis.trimmed();
            if (natpis.endsWith(':')) natpis.chop(1);
            EXPECT_FALSE(kolone.count(natpis) && !rijeciKaoKolone.count(natpis))
                << "ime kolone kao natpis: \"" << natpis.toStdString() << "\"";
        }
    }
    // What a window says about its grids and fields: column headings, labels, check boxes,
    // group titles.
    static std::vector<QString> natpisi(QWidget& prozor) {
        std::vector<QString> tekstovi;
        auto vidljiv = [&](const QWidget* w) { return w->window() == &prozor && w->isVisibleTo(&prozor); };
        for (const QTableView* mreza : prozor.findChildren<QTableView*>()) {
            if (!vidljiv(mreza) || !mreza->model()) continue;
            for (int c = 0; c < mreza->model()->columnCount(); ++c)
                if (!mreza->isColumnHidden(c))
                    tekstovi.push_back(mreza->model()->headerData(c, Qt::Horizontal).toString());
        }
        for (const QLabel* l : prozor.findChildren<QLabel*>())
            if (vidljiv(l) && !l->text().isEmpty()) tekstovi.push_back(l->text());
        for (const QAbstractButton* b : prozor.findChildren<QAbstractButton*>())
            if (vidljiv(b) && !qobject_cast<const QPushButton*>(b)) tekstovi.push_back(b->text());
        for (const QGroupBox* g : prozor.findChildren<QGroupBox*>())
            if (vidljiv(g)) tekstovi.push_back(g->title());
        return tekstovi;
    }

    std::set<QString> kolone = imenaKolona();
    bool provjeriNatpise = true;
    TDataModule1 dm1;
    TDM_firma dmFirma;
    TDMlokalni dmLokalni{radnaBaza};
    TihiPrompt prompt;
    TForm1 forma{dm1, dmFirma, dmLokalni, prompt};
    std::unique_ptr<ui::GlavniProzorView> view;
};

class ProzoriNaEkranu : public EkranFirme, public ::testing::WithParamInterface<Prozor> {};
using GlavniProzorNaEkranu = EkranFirme;

TEST_P(ProzoriNaEkranu, FitsTheLaptopScreenWithItsButtonsAndCaptions) {
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 728));
    provjeriNatpise = GetParam().natpisi;
    korak(GetParam().put, 0, *view);
}

INSTANTIATE_TEST_SUITE_P(SviProzori, ProzoriNaEkranu, ::testing::ValuesIn(prozori),
                         [](const ::testing::TestParamInfo<Prozor>& p) {
                             std::string ime;
                             for (char c : std::string(p.param.ime))
                                 if (std::isalnum(static_cast<unsigned char>(c))) ime += c;
                             return ime;
                         });

// The main window itself, idle and with a new document open, and maximised.
TEST_F(GlavniProzorNaEkranu, MainWindowWithADocumentFitsAndMaximisesToTheScreen) {
    provjeri(*view);
    QAction* novi = komanda("Novi");
    ASSERT_TRUE(novi);
    novi->trigger();
    QApplication::processEvents();
    provjeri(*view);
    // Maximised, the window takes the screen less the title bar, so it must be able to shrink to it.
    const QSize najmanja = view->minimumSizeHint().expandedTo(view->minimumSize());
    EXPECT_LE(najmanja.width(), 1366);
    EXPECT_LE(najmanja.height() + naslovnaTraka, 728);
}

// A partner whose name is longer than the header has room for: choosing among the partners
// (the look-up list open) leaves the document window as wide as it was.
TEST_F(GlavniProzorNaEkranu, ALongPartnerNameDoesNotWidenTheDocumentWindow) {
    velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId))
        ->execute("insert into partner(id,naziv) values(9000,repeat('Dugi naziv partnera d.o.o. ',8))");
    dm1.tabela("partner").refresh();
    QAction* novi = komanda("Novi");
    ASSERT_TRUE(novi);
    novi->trigger();
    QApplication::processEvents();
    const int sirina = view->width();
    auto* partner = view->findChild<QComboBox*>("partner");
    ASSERT_TRUE(partner);
    partner->showPopup();
    QApplication::processEvents();
    partner->setCurrentIndex(partner->findText(QString::fromUtf8("Dugi"), Qt::MatchStartsWith));
    partner->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(view->width(), sirina);
    provjeri(*view);
    velmora::testing::connectToTestServer(velmora::testing::prodajaDemoFirme(firmaId))
        ->execute("delete from partner where id=9000");
}

} // namespace
