#include "core/db/connection.h"
#include "core/paths.h"
#include "core/table_catalogue.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "reports/my_rep.h"
#include "reports/pdf/cp1250.h"
#include "reports/pdf/text_measure.h"
#include "reports/tests/pdf_readers.h"
#include "ui/pregled_view.h"
#include "ui/printaj.h"
#include "ui/qt_povrsina.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace velmora;
using namespace velmora::reports;

// Dark pixels of the page picture: text and lines drawn on the white page.
int tamnih(const QImage& slika) {
    int n = 0;
    for (int y = 0; y < slika.height(); ++y)
        for (int x = 0; x < slika.width(); ++x)
            n += qGray(slika.pixel(x, y)) < 128;
    return n;
}

QPushButton* dugme(QWidget& w, const QString& tekst) {
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->text() == tekst) return b;
    return nullptr;
}

// 50 rows of a list, 40 to a page, and a line under the header.
void lista(db::Connection& c) {
    c.execute(ddlTabele("izvjestaj"));
    c.execute(ddlTabele("defiz"));
    c.execute("create table lista(id int primary key, naziv char(40))");
    c.execute("insert into lista select seq, concat('Stavka ', seq) from seq_1_to_50");
    c.execute("insert into izvjestaj(id, det_rps, svakastrh, svakastrf, diostrd, upitd) values(1, 40, 'da', "
              "'da', 1, "
              "'select * from lista order by id')");
    c.execute(
        "insert into defiz(iid, sekcija, atribut, xpos, ypos, velfonta) values(1, 'd', 'naziv', 1, 0, 10)");
    c.execute("insert into defiz(iid, sekcija, linetype, lx, ly, ltox, ltoy) values(1, 'h', 'prava', 0.5, "
              "0.8, 8, 0.8)");
}

// The list report over a scratch database; a test may change the definition before it
// loads it.
class PregledView : public ::testing::Test {
  protected:
    void SetUp() override { lista(*conn); }
    void ucitaj() {
        rep.Reload(1);
        ASSERT_EQ(rep.nadjiBrojStrana(), 2);
    }

    velmora::testing::ScratchDatabase baza{"pregled"};
    std::unique_ptr<db::Connection> conn = baza.connect();
    velmora::testing::RecordingPrompt prompt;
    reports::TMyRep rep{*conn, {baza.name(), "", "", "", "", "", ""}, prompt};
};

class Printaj : public PregledView {};

TEST_F(PregledView, StranaIzvjestajaKaoSlika) {
    ASSERT_NO_FATAL_FAILURE(ucitaj());

    ui::PregledView view(rep);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("PREGLED DOKUMENTA PRIJE ŠTAMPANJA"));
    const int prvaStrana = tamnih(view.slika());
    EXPECT_GT(prvaStrana, 0);
    EXPECT_FALSE(dugme(view, QStringLiteral("prethodna strana <---"))->isEnabled());

    // The second page holds 10 rows against the first page's 40.
    QTest::mouseClick(dugme(view, QStringLiteral("---> sljedeća strana")), Qt::LeftButton);
    EXPECT_EQ(view.logika().strana(), 2);
    EXPECT_LT(tamnih(view.slika()), prvaStrana);
    EXPECT_FALSE(dugme(view, QStringLiteral("---> sljedeća strana"))->isEnabled());

    const int sirina = view.slika().width();
    QTest::mouseClick(dugme(view, QStringLiteral("zoom -")), Qt::LeftButton);
    EXPECT_LT(view.slika().width(), sirina);
    EXPECT_TRUE(prompt.messages.empty());
}

// A page drawn at 100 pixels per inch, white before the engine draws on it.
QImage stranaSlika(reports::TMyRep& rep, bool& uspjeh) {
    QImage slika(850, 1100, QImage::Format_RGB32);
    slika.fill(Qt::white);
    QPainter painter(&slika);
    ui::QtPovrsina povrsina(painter, 100, 100);
    uspjeh = rep.CrtajStranu(povrsina, 1);
    return slika;
}

// The preview draws every font in the face the PDF shows and measures it as the PDF does:
// a line of text ends where the measure says, in every family and style, so labels and
// values sit on the preview where they sit in the PDF.
TEST(QtPovrsinaTekst, RedSeZavrsavaGdjeGaPdfMjera) {
    const std::pair<const char*, const char*> fontovi[] = {
        {"", "Calibri"}, {"fsBold", "Calibri"},   {"fsItalic", "Calibri"}, {"", "Verdana"},
        {"", "Tahoma"},  {"", "Times New Roman"}, {"", "Courier New"},     {"", "Arial"}};
    const std::string tekst = "Račun broj 12 za Žepče, đuveč i ćevapi";
    for (const auto& [stil, ime] : fontovi) {
        reports::StavkaIzvjestaja f;
        f.imefonta = ime;
        f.stilfonta = stil;
        f.velfonta = 14;
        QImage slika(850, 200, QImage::Format_RGB32);
        slika.fill(Qt::white);
        double sirina = 0;
        {
            QPainter painter(&slika);
            ui::QtPovrsina povrsina(painter, 100, 100);
            sirina = povrsina.sirinaTeksta(tekst, f);
            povrsina.tekst(tekst, f, 0.5, 0.5);
        }
        // The PDF's own measure of the same text, in inches.
        EXPECT_DOUBLE_EQ(sirina, pdf::MeasureFor(ime, std::string(stil) == "fsItalic")
                                         .TextWidth(pdf::Utf8ToCp1250(tekst).bytes, 14) /
                                     72.0)
            << stil << ime;
        int desno = -1;
        for (int x = 0; x < slika.width(); ++x)
            for (int y = 0; y < slika.height(); ++y)
                if (qGray(slika.pixel(x, y)) < 128) desno = std::max(desno, x);
        // The last glyph's ink ends a little before its advance ("i" has a small side bearing).
        EXPECT_NEAR(desno, 50 + sirina * 100, 4) << stil << ime;
    }
}

TEST_F(PregledView, LogoIPozadinaNaSlici) {
    conn->execute(ddlTabele("parametar"));
    // A logo of 1 x 0.5 inch on a screen, and a background of 1.5 x 1.5 inch drawn at two thirds.
    const auto folder = dataFolder() / "pregled_logo";
    std::filesystem::create_directories(folder);
    const std::string logo = (folder / "logo firme.png").string(),
                      pozadina = (folder / "pozadina.png").string();
    QImage crveni(96, 48, QImage::Format_RGB32), plavi(144, 144, QImage::Format_RGB32);
    crveni.fill(Qt::red);
    plavi.fill(Qt::blue);
    ASSERT_TRUE(crveni.save(QString::fromStdString(logo)) && plavi.save(QString::fromStdString(pozadina)));
    conn->execute("insert into parametar(id, value) values('putDoLoga', " + conn->quote(logo) + ")");
    conn->execute("update izvjestaj set logotip='da', logox=2, logoy=2, putdoslike=" + conn->quote(pozadina));
    ASSERT_NO_FATAL_FAILURE(ucitaj());
    bool uspjeh = false;
    const QImage slika = stranaSlika(rep, uspjeh);
    ASSERT_TRUE(uspjeh) << ::testing::PrintToString(prompt.messages);
    EXPECT_EQ(slika.pixelColor(250, 220), QColor(Qt::red));   // inside the logo at (2, 2)
    EXPECT_EQ(slika.pixelColor(310, 220), QColor(Qt::white)); // right of its 1 inch
    EXPECT_EQ(slika.pixelColor(50, 50), QColor(Qt::blue));    // the background from the corner
    EXPECT_EQ(slika.pixelColor(120, 50), QColor(Qt::white));  // ends at two thirds of 1.5 inch

    // A logo that is gone ends the page with a message.
    std::filesystem::remove(logo);
    ASSERT_NO_FATAL_FAILURE(ucitaj());
    stranaSlika(rep, uspjeh);
    EXPECT_FALSE(uspjeh);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0], "Nije moguće pročitati sliku \"" + logo + "\"!");
}

// A "krug" on paper or screen is a box rounded by half its width and height, filled.
TEST_F(PregledView, KrugJeZaobljenaKutija) {
    conn->execute("insert into defiz(iid, sekcija, linetype, lx, ly, ltox, ltoy, brushcolor) "
                  "values(1, 'h', 'krug', 1, 1, 3, 2, 'clBlue')");
    ASSERT_NO_FATAL_FAILURE(ucitaj());
    bool uspjeh = false;
    const QImage slika = stranaSlika(rep, uspjeh);
    ASSERT_TRUE(uspjeh);
    EXPECT_EQ(slika.pixelColor(200, 150), QColor(Qt::blue));  // the middle of the box
    EXPECT_EQ(slika.pixelColor(104, 104), QColor(Qt::white)); // its corner is cut off
    EXPECT_EQ(slika.pixelColor(320, 150), QColor(Qt::white)); // right of the box
}

TEST_F(Printaj, SamoOdabraneStrane) {
    ASSERT_NO_FATAL_FAILURE(ucitaj());
    const std::string pdf = (dataFolder() / "printaj_test.pdf").string();
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        ui::stampajStrane(rep, printer, 2, 2);
    }
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    FILE* pipe = popen(("pdftotext '" + pdf + "' -").c_str(), "r");
    std::string tekst;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe))
        tekst += buf;
    pclose(pipe);
    EXPECT_NE(tekst.find("Stavka 41"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Stavka 50"), std::string::npos);
    EXPECT_EQ(tekst.find("Stavka 40\n"), std::string::npos);
    EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\f'), 1);
}

} // namespace
