#include "ui/pregled_view.h"

#include "core/db/connection.h"
#include "core/paths.h"
#include "core/table_catalogue.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "reports/my_rep.h"
#include "ui/printaj.h"

#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace velmora;

// Dark pixels of the page picture: text and lines drawn on the white page.
int tamnih(const QImage& slika) {
    int n = 0;
    for (int y = 0; y < slika.height(); ++y)
        for (int x = 0; x < slika.width(); ++x) n += qGray(slika.pixel(x, y)) < 128;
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
    c.execute("insert into izvjestaj(id, det_rps, svakastrh, svakastrf, diostrd, upitd) values(1, 40, 'da', 'da', 1, "
              "'select * from lista order by id')");
    c.execute("insert into defiz(iid, sekcija, atribut, xpos, ypos, velfonta) values(1, 'd', 'naziv', 1, 0, 10)");
    c.execute("insert into defiz(iid, sekcija, linetype, lx, ly, ltox, ltoy) values(1, 'h', 'prava', 0.5, 0.8, 8, 0.8)");
}

TEST(PregledView, StranaIzvjestajaKaoSlika) {
    velmora::testing::ScratchDatabase baza{"pregled"};
    auto conn = baza.connect();
    lista(*conn);
    velmora::testing::RecordingPrompt prompt;
    reports::TMyRep rep(*conn, {baza.name(), "", "", "", "", "", ""}, prompt);
    rep.Reload(1);
    ASSERT_EQ(rep.nadjiBrojStrana(), 2);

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

TEST(Printaj, SamoOdabraneStrane) {
    velmora::testing::ScratchDatabase baza{"printaj"};
    auto conn = baza.connect();
    lista(*conn);
    velmora::testing::RecordingPrompt prompt;
    reports::TMyRep rep(*conn, {baza.name(), "", "", "", "", "", ""}, prompt);
    rep.Reload(1);
    ASSERT_EQ(rep.nadjiBrojStrana(), 2);
    const std::string pdf = (dataFolder() / "printaj_test.pdf").string();
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        ui::stampajStrane(rep, printer, 2, 2);
    }
    FILE* pipe = popen(("pdftotext '" + pdf + "' -").c_str(), "r");
    std::string tekst;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) tekst += buf;
    pclose(pipe);
    EXPECT_NE(tekst.find("Stavka 41"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Stavka 50"), std::string::npos);
    EXPECT_EQ(tekst.find("Stavka 40\n"), std::string::npos);
    EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\f'), 1);
}

} // namespace
