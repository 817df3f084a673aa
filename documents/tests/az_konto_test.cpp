/*
 * Tests the chart-of-accounts window and how the incoming-invoice kinds window uses it. SetUp
 * creates the konto table in the finansije database with two accounts, and adds one vuf row whose
 * kontoid is BK_VP. otvarac stands in for the window opener. It records each requested key in
 * otvoreni, opens that catalogue in pick mode, types a new account and then either confirms it and
 * returns its id or cancels. vrsteFaktura installs that opener before the invoice kinds window is
 * shown, so the tests can run "dodaj novi konto" and check what reaches vuf.kontoid and konto.
 */
#include "documents/az_konto.h"
#include "documents/az_vuf.h"
#include "documents/katalozi.h"
#include "documents/tests/modul_firme.h"

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;

// The chart of accounts in the company's finansije database, and the kinds of incoming invoices.
class AzKonto : public velmora::testing::ModulFirme {
  protected:
    void SetUp() override {
        // The base SetUp has to run first, because it provides finansije, dm1 and prompt, which
        // the following lines use.
        ModulFirme::SetUp();
        auto fin = finansije.connect();
        fin->execute(creationStatements().at("konto"));
        // These two rows are why the first test expects a recordCount of 2 and 4320 as the first
        // id.
        fin->execute("insert into konto(id,naziv) values('4320','Dobavljači u zemlji'),('5400','Troškovi')");
        // BK_VP is the value that the browse, closed-window and missing-database tests expect to
        // see kept or replaced.
        dm1.konekcija().execute("insert into vuf(id,opis,kontoid,vnalid) values(1,'Roba','BK_VP',1)");
        // The row was inserted through the raw connection, so the vuf dataset is refreshed to make
        // it see that row.
        dm1.tabela("vuf").refresh();
    }

    std::unique_ptr<TFormAzTab> konto() {
        // The result can be null, and the missing-database tests rely on that. Callers show the
        // window themselves.
        return napraviKatalog(*katalogZaDugme(TFormAzKonto::kljucKataloga), dm1, prompt);
    }

    // Plays the user of the chart of accounts opened in pick mode: a new account is
    // confirmed and returned, or the window is closed without it.
    OtvaracKataloga otvarac(bool vrati) {
        return [this, vrati](const std::string& dugme) -> std::optional<std::string> {
            otvoreni.push_back(dugme);
            const OpisKataloga* opis = katalogZaDugme(dugme);
            // An unknown key or a window that cannot be built yields nullopt, so the invoice kind
            // keeps its old kontoid.
            if (!opis) return std::nullopt;
            auto prozor = napraviKatalog(*opis, dm1, prompt);
            if (!prozor) return std::nullopt;
            // Pick mode is set before FormShow, so the window is shown already in that mode.
            prozor->postaviIzbor(true);
            prozor->FormShow();
            db::DataSet& konta = prozor->podaci();
            // The values go straight into the window's dataset. The first invoice test later finds
            // 4330 with this name in konto, which shows that confirming stores them.
            konta.setField("id", "4330");
            konta.setField("naziv", "Dobavljači u inostranstvu");
            // The condition short-circuits: when vrati is false, potvrdi never runs and nothing is
            // stored, so the closed-window test still counts 2 accounts.
            if (!vrati || !prozor->potvrdi()) {
                prozor->otkazi();
                prozor->zatvori();
                return std::nullopt;
            }
            // The id is read before zatvori, while the window still holds the confirmed row.
            const std::string id = prozor->vratiSe();
            prozor->zatvori();
            return id;
        };
    }

    // The kinds of incoming invoices, whose "dodaj novi konto" meets the user above.
    std::unique_ptr<TFormAzTab> vrsteFaktura(bool vratiKonto) {
        auto prozor = napraviKatalog(*katalogZaDugme("Vrste ulaznih faktura"), dm1, prompt);
        prozor->postaviOtvarac(otvarac(vratiKonto));
        prozor->FormShow();
        return prozor;
    }

    // Holds every key the opener was asked for, in order.
    std::vector<std::string> otvoreni;
};

TEST_F(AzKonto, OpensOverTheFinansijeDatabasesAccountTable) {
    auto prozor = konto();
    ASSERT_TRUE(prozor);
    prozor->FormShow();
    EXPECT_EQ(prozor->naslov(), "AŽURIRANJE KONTA");
    EXPECT_EQ(prozor->naslovStampe(), "KONTNI PLAN");
    // The dataset's table name is qualified by the finansije database name, not by the company's
    // own database.
    EXPECT_EQ(prozor->podaci().tableName(), finansije.name() + ".konto");
    EXPECT_EQ(prozor->podaci().recordCount(), 2u);
    EXPECT_EQ(prozor->podaci().field("id").asString(), "4320");
}

TEST_F(AzKonto, CodeFirstForANewOrCopiedAccountNameFirstForACorrection) {
    auto prozor = konto();
    prozor->FormShow();
    // After dodaj and kopiraj focus goes to the code, while after ispravi it goes to the name.
    // kopiraj keeps the current row's values, here those of 4320.
    prozor->dodaj();
    EXPECT_EQ(prozor->poljeZaFokus(), "id");
    prozor->otkazi();
    prozor->ispravi();
    EXPECT_EQ(prozor->poljeZaFokus(), "naziv");
    prozor->otkazi();
    prozor->kopiraj();
    EXPECT_EQ(prozor->poljeZaFokus(), "id");
    EXPECT_EQ(prozor->podaci().field("naziv").asString(), "Dobavljači u zemlji");
}

TEST_F(AzKonto, AccountWithoutACodeIsRefused) {
    auto prozor = konto();
    prozor->FormShow();
    prozor->dodaj();
    prozor->podaci().setField("naziv", "Bez šifre");
    // The refusal leaves the dataset in Insert, so the user can add the code and confirm again.
    EXPECT_FALSE(prozor->potvrdi());
    EXPECT_EQ(prompt.messages,
              std::vector<std::string>{"Ažuriranje nemoguće:\n\rNiste unijeli šifru konta!"});
    EXPECT_EQ(prozor->podaci().state(), db::DataSetState::Insert);
}

TEST_F(AzKonto, MissingFinansijeDatabaseIsExplainedAndNoWindowOpens) {
    // This points the account table at a database that does not exist; konto() must then return
    // null with exactly one message.
    dm1.kontoTabela = "t_nema_finansija_" + finansije.name() + ".konto";
    EXPECT_FALSE(konto());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(
        prompt.messages[0],
        "Kontni plan nije dostupan:\n\rna serveru ne postoji baza podataka finansija \"t_nema_finansija_" +
            finansije.name() +
            "\"\n\r(aplikacija finansijskog knjigovodstva za ovu firmu nije instalirana).");
}

TEST_F(AzKonto, MissingAccountTableIsExplained) {
    // Here the database exists but its konto table is missing, which produces a different message.
    finansije.connect()->execute("drop table konto");
    EXPECT_FALSE(konto());
    EXPECT_EQ(prompt.messages,
              std::vector<std::string>{"Kontni plan nije dostupan:\n\ru bazi podataka finansija \"" +
                                       finansije.name() + "\" ne postoji tabela \"konto\"."});
}

TEST_F(AzKonto, NewAccountOfThePickModeWindowGoesIntoTheInvoiceKindBeingEntered) {
    auto prozor = vrsteFaktura(true);
    prozor->dodaj();
    db::DataSet& vrste = dm1.tabela("vuf");
    vrste.setField("opis", "Usluge");
    auto komande = prozor->komande();
    ASSERT_EQ(komande.size(), 1u);
    EXPECT_EQ(komande[0].naziv, "dodaj novi konto");
    // samoUPregledu is false, so the command is also offered while a new kind is being entered.
    EXPECT_FALSE(komande[0].samoUPregledu);
    komande[0].akcija();
    EXPECT_EQ(otvoreni, std::vector<std::string>{TFormAzKonto::kljucKataloga});
    // The new account's id replaces kontoid, and the typed opis is left unchanged.
    EXPECT_EQ(vrste.field("kontoid").asString(), "4330");
    EXPECT_EQ(vrste.field("opis").asString(), "Usluge");
    ASSERT_TRUE(prozor->potvrdi());
    EXPECT_EQ(
        dm1.konekcija().query("select kontoid from vuf where opis='Usluge'").at(0, "kontoid").asString(),
        "4330");
    EXPECT_EQ(finansije.connect()->query("select naziv from konto where id='4330'").at(0, "naziv").asString(),
              "Dobavljači u inostranstvu");
}

TEST_F(AzKonto, WhileBrowsingTheCurrentKindIsCorrectedWithTheNewAccount) {
    auto prozor = vrsteFaktura(true);
    // In browse mode the command puts the current row, Roba, into Edit and enables confirmation.
    static_cast<TFormAzVUF&>(*prozor).dodajNoviKonto();
    db::DataSet& vrste = dm1.tabela("vuf");
    EXPECT_EQ(vrste.state(), db::DataSetState::Edit);
    EXPECT_EQ(vrste.field("opis").asString(), "Roba");
    EXPECT_EQ(vrste.field("kontoid").asString(), "4330");
    EXPECT_TRUE(prozor->kontrole().potvrdi);
}

TEST_F(AzKonto, ClosedAccountWindowLeavesTheInvoiceKindAlone) {
    auto prozor = vrsteFaktura(false);
    static_cast<TFormAzVUF&>(*prozor).dodajNoviKonto();
    db::DataSet& vrste = dm1.tabela("vuf");
    EXPECT_EQ(vrste.state(), db::DataSetState::Browse);
    EXPECT_EQ(vrste.field("kontoid").asString(), "BK_VP");
    // Cancelling in the account window leaves konto with its two rows.
    EXPECT_EQ(finansije.connect()->query("select count(*) n from konto").at(0, "n").asInt(), 2);
}

TEST_F(AzKonto, WithoutTheFinansijeDatabaseTheInvoiceKindKeepsItsAccount) {
    dm1.kontoTabela = "t_nema_finansija_" + finansije.name() + ".konto";
    auto prozor = vrsteFaktura(true);
    static_cast<TFormAzVUF&>(*prozor).dodajNoviKonto();
    EXPECT_EQ(dm1.tabela("vuf").state(), db::DataSetState::Browse);
    EXPECT_EQ(dm1.tabela("vuf").field("kontoid").asString(), "BK_VP");
    // The only message is the one about the unavailable chart of accounts.
    EXPECT_EQ(prompt.messages.size(), 1u);
}

TEST_F(AzKonto, InvoiceKindHintNamesTheStockAccounts) {
    EXPECT_EQ(vrsteFaktura(false)->napomene(),
              std::vector<std::string>{
                  "kontoid staviti BK_MP ili BK_VP za robu bez pravljenja kalkulacije u Tarsin-u"});
}

} // namespace
