/*
 * Opens the settings catalogue window over the company module and checks it through its widgets.
 * The id box is there for a new setting. The first command, which copies a setting to every
 * company, logs its query and a database counter on the window's progress panel, and that panel is
 * hidden again once the copy ends.
 */
#include "core/global_tables.h"
#include "documents/katalozi.h"
#include "documents/tests/modul_firme.h"
#include "ui/az_tab_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using namespace velmora;
using namespace velmora::documents;

class AzParametarViewTest : public velmora::testing::ModulFirme {};

TEST_F(AzParametarViewTest, CopyToEveryCompanyLogsOnThePanelOverTheWindow) {
    store.setParam("faktura_ID", "4");
    auto logika = napraviKatalog(*katalogZaDugme("PARAMETAR"), dm1, prompt);
    ui::AzTabView prozor(*logika, prompt);
    prozor.show();
    EXPECT_TRUE(prozor.findChild<QLineEdit*>("id")) << "the setting's name is typed with a new setting";
    ASSERT_TRUE(dm1.tabela("parametar").locate("id", db::Value("faktura_ID")));
    // The command asks one question. With the answer no, the log still starts with the query over
    // the databases and the counter stands at 0.
    prompt.answers = {false};
    logika->komande().at(0).akcija();
    ASSERT_EQ(prompt.questions.size(), 1u);
    auto* panel = prozor.findChild<QWidget*>("panelNapretka");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible()) << "the panel is taken away when the copy ends";
    auto* log = panel->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->toPlainText().startsWith(
        QString::fromStdString("Izvršavam upit: select * from " + globalTable("baza") +
                               " where vbid=1 and naziv<>\"" + prodaja.name() + "\"")));
    EXPECT_TRUE(panel->findChild<QLabel*>("brojacBaza")->text().startsWith("BROJAČ BAZA: 0/"));
}

} // namespace
