// The windows of the books of incoming invoices against a scratch company database: the
// running number both books share (also with two workstations storing at the same moment),
// the VAT filled in as the user types, the addendum code checks, the month and the totals,
// and replacing a book from a table file.

#include "books/az_kuf_domaci.h"
#include "books/az_kuf_uvoz.h"
#include "books/broj_kufa.h"
#include "books/otvaranje_kufa.h"
#include "books/redovi_kufa.h"
#include "core/db/data_set.h"
#include "core/paths.h"
#include "documents/tests/modul_firme.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace velmora::books {
namespace {

using testing::RecordingPrompt;

// Partner 1 is inside VAT with both numbers, and partner 2 is outside VAT with an empty tax
// number; the cases below pick between them.
class KUF : public testing::ModulFirme {
  protected:
    void SetUp() override {
        ModulFirme::SetUp();
        dm1.konekcija().execute("insert into partner(id,naziv,dob_kuf,identbroj,porbroj) values"
                                "(1,'Dobavljač u PDV','u PDV','4200000000001','200000000001'),"
                                "(2,'Zanatlija van PDV','van PDV','4200000000002','')");
        dm1.tabela("kuf").refresh();
        dm1.tabela("ukuf").refresh();
    }

    // A row typed as a user types it: the fields in order, each left after it is written.
    static void upisi(TFormAzKUF& prozor, std::initializer_list<std::pair<const char*, const char*>> polja) {
        for (const auto& [kolona, vrijednost] : polja) {
            prozor.podaci().setField(kolona, vrijednost);
            prozor.izlazIzPolja(kolona);
        }
    }
    // The default partner 1 is the one inside VAT, so a base typed after this header is taxed.
    static void zaglavlje(TFormAzKUF& prozor, const char* partner = "1") {
        upisi(prozor, {{"partnerid", partner}, {"brfakture", "F-1"}, {"dfakture", "2026-03-05"}});
    }
    static std::string polje(const TFormAzKUF& prozor, const char* kolona) {
        return prozor.podaci().field(kolona).asString();
    }
    static double iznos(const TFormAzKUF& prozor, const char* kolona) {
        return prozor.podaci().field(kolona).asDouble();
    }

    // The month is set before FormShow; the default of 3 matches the invoice date "2026-03-05"
    // used by zaglavlje.
    std::unique_ptr<TFormAzKUF> otvori(KnjigaKUFa knjiga, int mjesec = 3) {
        auto prozor = napraviProzorKUFa(knjiga, dm1, 2026, prompt);
        prozor->postaviPeriod(2026, mjesec);
        prozor->FormShow();
        return prozor;
    }
    // A stored invoice of the book, typed through the window.
    int unesi(TFormAzKUF& prozor, const char* osnovica = "100") {
        prozor.dodaj();
        zaglavlje(prozor);
        // The domestic book takes the base in fiznosbezp and the import book takes the goods base
        // in fi_bp_d, so hasField picks the column of whichever book the window shows.
        upisi(prozor, {{prozor.podaci().hasField("fiznosbezp") ? "fiznosbezp" : "fi_bp_d", osnovica}});
        // A failed store shows the last message the window gave.
        EXPECT_TRUE(prozor.potvrdi()) << (prompt.messages.empty() ? "" : prompt.messages.back());
        return static_cast<int>(prozor.podaci().field("rbr").asInt());
    }
};

// One sequence serves both books: domestic 1 to 7, then import 8, then domestic 9.
TEST_F(KUF, BothBooksShareOneRunningNumber) {
    auto domaci = otvori(KnjigaKUFa::domaca);
    auto uvoz = otvori(KnjigaKUFa::uvoz);
    EXPECT_EQ(unesi(*domaci), 1) << "the first invoice of empty books";
    for (int broj = 2; broj <= 7; ++broj)
        ASSERT_EQ(unesi(*domaci), broj);
    EXPECT_EQ(unesi(*uvoz), 8) << "an import invoice after domestic 1 to 7";
    EXPECT_EQ(unesi(*domaci), 9) << "the next domestic invoice after import 8";
    // A copied row is a new invoice with a number of its own.
    domaci->kopiraj();
    EXPECT_EQ(polje(*domaci, "rbr"), "10");
    ASSERT_TRUE(domaci->potvrdi());
    EXPECT_EQ(dajNoviBrojKUFa(dm1.konekcija(), 0).broj, 11);
    EXPECT_EQ(dajNoviBrojKUFa(dm1.konekcija(), 0).datumFakture.asString(), "2026-03-05");
}

// The number 6 is one above the highest of both books, 4 in kuf and 5 in ukuf; the invoice date is
// the latest of both books, while the month, 4, comes from the window and not from the rows.
TEST_F(KUF, NewRowDefaults) {
    // The stored "DA" is expected back as "da" in the placeno field.
    store.setParam("kufPlacenoDefault", "DA");
    dm1.konekcija().execute(
        "insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid)"
        " values(2026,1,4,'2026-01-20',1,'2026-01-19','X',1)");
    dm1.konekcija().execute(
        "insert into ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid)"
        " values(2026,2,5,'2026-02-02',1,'2026-02-01','Y',1)");
    auto domaci = otvori(KnjigaKUFa::domaca, 4);
    domaci->dodaj();
    EXPECT_EQ(polje(*domaci, "rbr"), "6");
    EXPECT_EQ(polje(*domaci, "dfakture"), "2026-02-01") << "the latest invoice date of both books";
    EXPECT_EQ(polje(*domaci, "godina"), "2026");
    EXPECT_EQ(polje(*domaci, "mjesec"), "4");
    EXPECT_EQ(polje(*domaci, "placeno"), "da");
    EXPECT_EQ(polje(*domaci, "dob_kuf"), "u PDV");
    EXPECT_TRUE(domaci->odbitiPorez());
    EXPECT_FALSE(domaci->prelazakOmogucen()) << "\"UV. KUF\" waits while a row is entered";
    EXPECT_FALSE(domaci->prethodniOmogucen());
    EXPECT_EQ(domaci->poljeZaFokus(), "brfakture");
}

// Two workstations start a domestic and an import invoice at the same moment; both propose
// the same number. The second store must wait for the first and then take the next number.
TEST_F(KUF, TwoWorkstationsStoringAtOnceNeverShareANumber) {
    // A second data module, on the same databases with its own connection, is the second
    // workstation.
    TDataModule1 druga;
    druga.dbPr = prodaja.name();
    druga.dbFin = finansije.name();
    druga.setujBaze();
    ASSERT_TRUE(druga.srediKonekciju(prompt));
    druga.otvoriTabele();
    RecordingPrompt drugiPrompt;
    TFormAzDKUF domaci(dm1.tabela("kuf"), dm1.konekcija(), prompt);
    TFormAzUvKUF uvoz(druga.tabela("ukuf"), druga.konekcija(), drugiPrompt);
    for (TFormAzKUF* prozor : {static_cast<TFormAzKUF*>(&domaci), static_cast<TFormAzKUF*>(&uvoz)}) {
        prozor->postaviPeriod(2026, 3);
        prozor->FormShow();
        prozor->dodaj();
        zaglavlje(*prozor);
        // Nothing is stored yet, so both windows propose number 1.
        ASSERT_EQ(polje(*prozor, "rbr"), "1");
    }
    // The session id of the second connection is what the process list is searched for.
    const std::string drugaSesija =
        druga.konekcija().query("select connection_id() as id").at(0, "id").asString();
    auto posmatrac = testing::connectToTestServer();

    std::future<bool> drugiUpis;
    // The hook runs while the first store holds the lock; it starts the second store on another
    // thread and spins until that session shows up waiting in get_lock, or until its store has
    // already finished.
    domaci.postaviKukuBroja([&] {
        // The first workstation holds the lock and has checked its number; the second one
        // stores now, and must be left waiting for the lock, not store beside it.
        drugiUpis = std::async(std::launch::async, [&] { return uvoz.potvrdi(); });
        for (;;) {
            // A second store that is done without waiting ends the loop at once, and the checks
            // after it then show whether the numbers clash.
            if (drugiUpis.wait_for(std::chrono::seconds(0)) == std::future_status::ready) break;
            const db::ResultSet ceka =
                posmatrac->query("select id from information_schema.processlist where id=" + drugaSesija +
                                 " and info like '%get_lock%'");
            if (!ceka.empty()) break;
            std::this_thread::yield();
        }
    });
    ASSERT_TRUE(domaci.potvrdi());
    ASSERT_TRUE(drugiUpis.valid());
    ASSERT_TRUE(drugiUpis.get()) << (drugiPrompt.messages.empty() ? "" : drugiPrompt.messages.back());

    // The first store keeps 1; the second is moved to 2 and is told so in exactly one notice.
    EXPECT_EQ(dm1.konekcija().query("select rbr from kuf").at(0, "rbr").asString(), "1");
    EXPECT_EQ(dm1.konekcija().query("select rbr from ukuf").at(0, "rbr").asString(), "2");
    ASSERT_EQ(drugiPrompt.notices.size(), 1u);
    EXPECT_EQ(drugiPrompt.notices[0],
              "KUF broj 1 je u međuvremenu dodijeljen drugoj fakturi.\r\nFaktura dobija broj 2.");
}

struct SlucajDomaci {
    const char* naziv;
    const char* partner;
    bool odbiti;
    const char* osnovica;
    double saPdv, porez, odbitni, neodbitni;
};

TEST_F(KUF, DomesticVatFilledInFromTheBase) {
    const SlucajDomaci slucajevi[] = {
        {"deductible", "1", true, "100", 117, 17, 17, 0},
        {"not deductible", "1", false, "100", 117, 17, 0, 17},
        {"supplier outside VAT", "2", true, "100", 100, 0, 0, 0},
        {"outside VAT, box cleared", "2", false, "100", 100, 0, 0, 0},
        // 0.085 is a half: it goes to the even cent, and the amount with VAT follows the VAT.
        {"a half cent", "1", true, "0.50", 0.58, 0.08, 0.08, 0},
        {"a half cent to the even cent above", "1", true, "1.50", 1.76, 0.26, 0.26, 0},
        {"a large base", "1", true, "123456.78", 144444.43, 20987.65, 20987.65, 0},
    };
    auto prozor = otvori(KnjigaKUFa::domaca);
    for (const SlucajDomaci& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        prozor->dodaj();
        zaglavlje(*prozor, s.partner);
        // The box is set before the base is typed, so the VAT of that base is split by it.
        prozor->postaviOdbitiPorez(s.odbiti);
        upisi(*prozor, {{"fiznosbezp", s.osnovica}});
        ASSERT_TRUE(prozor->potvrdi());
        // What is stored, read back, with the untaxed part the data module computes.
        EXPECT_DOUBLE_EQ(iznos(*prozor, "fiznossap"), s.saPdv);
        EXPECT_DOUBLE_EQ(iznos(*prozor, "ulporez"), s.porez);
        EXPECT_DOUBLE_EQ(iznos(*prozor, "ulpodbitni"), s.odbitni);
        EXPECT_DOUBLE_EQ(iznos(*prozor, "ulpneodbit"), s.neodbitni);
        // Every row here is taxed in full, so the untaxed part is expected to be about zero.
        EXPECT_NEAR(iznos(*prozor, "neoporDio"), 0, 0.001);
    }
}

// A VAT of 20 typed into empty split fields goes to deductible; typing 12.5 deductible leaves 20 -
// 12.5 = 7.5 non-deductible. When the row is corrected, the box is checked if it has deductible
// VAT, and clearing the box sets deductible to 0.
TEST_F(KUF, DomesticVatSplitByHand) {
    auto prozor = otvori(KnjigaKUFa::domaca);
    prozor->dodaj();
    zaglavlje(*prozor);
    EXPECT_EQ(polje(*prozor, "dprijema"), "2026-03-05") << "the receipt date follows the invoice date";
    // A VAT typed into empty split fields is deductible; a deductible part leaves the rest.
    upisi(*prozor, {{"ulporez", "20"}});
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulpodbitni"), 20);
    upisi(*prozor, {{"ulpodbitni", "12.5"}});
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulpneodbit"), 7.5);
    // Correcting the row shows the box by the deductible VAT.
    ASSERT_TRUE(prozor->potvrdi());
    prozor->ispravi();
    EXPECT_TRUE(prozor->odbitiPorez());
    prozor->postaviOdbitiPorez(false);
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulpodbitni"), 0);
    ASSERT_TRUE(prozor->potvrdi());
    prozor->ispravi();
    EXPECT_FALSE(prozor->odbitiPorez());
    prozor->otkazi();
}

// The supplier status is copied from the chosen partner; a partner with no status gives "u PDV".
TEST_F(KUF, SupplierStatusComesFromThePartner) {
    auto prozor = otvori(KnjigaKUFa::domaca);
    prozor->dodaj();
    upisi(*prozor, {{"partnerid", "2"}});
    EXPECT_EQ(polje(*prozor, "dob_kuf"), "van PDV");
    dm1.konekcija().execute("insert into partner(id,naziv) values(3,'Bez statusa')");
    upisi(*prozor, {{"partnerid", "3"}});
    EXPECT_EQ(polje(*prozor, "dob_kuf"), "u PDV");
    EXPECT_EQ(prozor->dobavljac().naziv, "Bez statusa");
    // A tax number typed beside the row goes into the partner's record.
    prozor->promijeniBrojDobavljaca("porbroj", "200000000099");
    EXPECT_EQ(dm1.konekcija().query("select porbroj from partner where id=3").at(0, "porbroj").asString(),
              "200000000099");
    prozor->otkazi();
}

// The two numbers typed beside a row reach the partner's record as typed, quotes and
// backslashes included, and nothing else: another column name is refused, another partner
// keeps his numbers.
TEST_F(KUF, SupplierNumbersTypedBesideTheRow) {
    auto prozor = otvori(KnjigaKUFa::domaca);
    prozor->dodaj();
    upisi(*prozor, {{"partnerid", "1"}});
    const struct {
        const char* kolona;
        const char* vrijednost;
        const char* identbroj;
        const char* porbroj;
    } slucajevi[] = {
        {"identbroj", "4200'000\\\"01", "4200'000\\\"01", "200000000001"},
        {"porbroj", "2' or '1'='1", "4200'000\\\"01", "2' or '1'='1"},
        {"naziv", "Promijenjen", "4200'000\\\"01", "2' or '1'='1"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.kolona);
        prozor->promijeniBrojDobavljaca(c.kolona, c.vrijednost);
        const auto r = dm1.konekcija().query("select naziv,identbroj,porbroj from partner where id=1");
        EXPECT_EQ(r.at(0, "identbroj").asString(), c.identbroj);
        EXPECT_EQ(r.at(0, "porbroj").asString(), c.porbroj);
        EXPECT_EQ(r.at(0, "naziv").asString(), "Dobavljač u PDV");
        EXPECT_EQ(prozor->dobavljac().porbroj, c.porbroj);
    }
    const auto drugi = dm1.konekcija().query("select identbroj,porbroj from partner where id=2");
    EXPECT_EQ(drugi.at(0, "identbroj").asString(), "4200000000002");
    EXPECT_EQ(drugi.at(0, "porbroj").asString(), "");
    prozor->otkazi();
}

// As a picker: the shown row is chosen, never while a row is entered or from an empty list.
TEST_F(KUF, ChoosingARowOfTheList) {
    auto prozor = otvori(KnjigaKUFa::uvoz);
    EXPECT_FALSE(prozor->izaberiRed()) << "an empty list";
    EXPECT_FALSE(prozor->izabraniBroj());
    const int prvi = unesi(*prozor);
    const int drugi = unesi(*prozor);
    prozor->dodaj();
    EXPECT_FALSE(prozor->izaberiRed()) << "a row is being entered";
    prozor->otkazi();
    ASSERT_TRUE(prozor->podaci().locate("rbr", db::Value::of(std::int64_t{prvi})));
    ASSERT_TRUE(prozor->izaberiRed());
    EXPECT_EQ(prozor->izabraniBroj(), prvi);
    ASSERT_TRUE(prozor->podaci().locate("rbr", db::Value::of(std::int64_t{drugi})));
    ASSERT_TRUE(prozor->izaberiRed());
    EXPECT_EQ(prozor->izabraniBroj(), drugi);
}

// Goods 1000 and services 200 at 17% give 170 and 34, so 204 VAT and 1404 with VAT. A goods base
// of 2000 gives 340, 374 and 2574. A typed 300 stays when the base becomes 2500, so the VAT is 334
// and the total is 3034. After correction, services of 100 give 17, so the VAT is 317 and the
// total is 2917, all of it non-deductible while the box is clear.
TEST_F(KUF, ImportVat) {
    auto prozor = otvori(KnjigaKUFa::uvoz);
    auto& uvoz = static_cast<TFormAzUvKUF&>(*prozor);
    EXPECT_TRUE(uvoz.dobra());
    EXPECT_FALSE(uvoz.usluge());
    // Services are switched on before the row is added, so that row takes a services base.
    uvoz.postaviUsluge(true);
    uvoz.dodaj();
    zaglavlje(uvoz);
    upisi(uvoz, {{"fi_bp_d", "1000"}, {"fi_bp_u", "200"}});
    auto ocekuj = [&](double d, double u, double neodb, double porez, double saPdv) {
        EXPECT_DOUBLE_EQ(iznos(uvoz, "ulp_d"), d);
        EXPECT_DOUBLE_EQ(iznos(uvoz, "ulp_u"), u);
        EXPECT_DOUBLE_EQ(iznos(uvoz, "ulp_neodb"), neodb);
        EXPECT_DOUBLE_EQ(iznos(uvoz, "ulporez"), porez);
        EXPECT_DOUBLE_EQ(iznos(uvoz, "fiznossap"), saPdv);
    };
    {
        SCOPED_TRACE("goods and services, deductible");
        ocekuj(170, 34, 0, 204, 1404);
    }
    {
        SCOPED_TRACE("clearing the box moves the VAT out of the deductible fields");
        uvoz.postaviOdbitiPorez(false);
        ocekuj(0, 0, 204, 204, 1404);
    }
    {
        SCOPED_TRACE("checking it again moves it back");
        uvoz.postaviOdbitiPorez(true);
        ocekuj(170, 34, 0, 204, 1404);
    }
    {
        SCOPED_TRACE("a corrected base recomputes its VAT");
        upisi(uvoz, {{"fi_bp_d", "2000"}});
        ocekuj(340, 34, 0, 374, 2574);
    }
    {
        SCOPED_TRACE("a VAT typed by the user stays when the base is corrected");
        upisi(uvoz, {{"ulp_d", "300"}, {"fi_bp_d", "2500"}});
        ocekuj(300, 34, 0, 334, 3034);
        uvoz.postaviOdbitiPorez(false);
        ocekuj(0, 0, 334, 334, 3034);
    }
    ASSERT_TRUE(uvoz.potvrdi());
    {
        SCOPED_TRACE("correcting the stored row keeps the typed VAT and the cleared box");
        uvoz.ispravi();
        EXPECT_FALSE(uvoz.odbitiPorez());
        upisi(uvoz, {{"fi_bp_u", "100"}});
        ocekuj(0, 0, 317, 317, 2917);
        uvoz.otkazi();
    }
}

// A base of 500 first gets 85 VAT. Typing 500 with VAT removes the VAT, and a base of 600 then
// keeps it at 0 while the total follows to 600.
TEST_F(KUF, ImportInvoiceWithoutVat) {
    auto prozor = otvori(KnjigaKUFa::uvoz);
    prozor->dodaj();
    zaglavlje(*prozor);
    upisi(*prozor, {{"fi_bp_d", "500"}});
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulp_d"), 85);
    // An amount with VAT equal to the base: no VAT at all, and a corrected base keeps it so.
    upisi(*prozor, {{"fiznossap", "500"}});
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulp_d"), 0);
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulporez"), 0);
    upisi(*prozor, {{"fi_bp_d", "600"}});
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulp_d"), 0);
    EXPECT_DOUBLE_EQ(iznos(*prozor, "fiznossap"), 600);
    // A total VAT of 0 typed: every VAT field is 0.
    prozor->otkazi();
    prozor->dodaj();
    zaglavlje(*prozor);
    upisi(*prozor, {{"fi_bp_d", "500"}, {"ulporez", "0"}});
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulp_d"), 0);
    EXPECT_DOUBLE_EQ(iznos(*prozor, "ulp_neodb"), 0);
    prozor->otkazi();
}

// The domestic book takes the addendum codes 0 to 9 except 4, and the import book only 0 or 4;
// "10" and "x" are refused like any other code outside the list.
TEST_F(KUF, AddendumCodeChecks) {
    struct Slucaj {
        KnjigaKUFa knjiga;
        const char* dpdv;
        bool prihvacen;
        const char* dozvoljeni;
    };
    const Slucaj slucajevi[] = {
        {KnjigaKUFa::domaca, "4", false, "0, 1, 2, 3, 5, 6, 7, 8 ili 9"},
        {KnjigaKUFa::domaca, "9", true, ""},
        {KnjigaKUFa::domaca, "10", false, "0, 1, 2, 3, 5, 6, 7, 8 ili 9"},
        {KnjigaKUFa::domaca, "x", false, "0, 1, 2, 3, 5, 6, 7, 8 ili 9"},
        {KnjigaKUFa::uvoz, "4", true, ""},
        {KnjigaKUFa::uvoz, "1", false, "0 ili 4"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.dpdv);
        auto prozor = otvori(s.knjiga);
        prozor->dodaj();
        zaglavlje(*prozor);
        // Messages from the header are cleared, so only the message about dpdv is counted.
        prompt.messages.clear();
        prozor->podaci().setField("dpdv", s.dpdv);
        EXPECT_EQ(prozor->izlazIzPolja("dpdv"), s.prihvacen);
        if (!s.prihvacen) {
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0],
                      std::string("Ovo polje može imati jednu od sljedećih vrijednosti:\r\n") + s.dozvoljeni);
            // Nor can the row be stored with it.
            EXPECT_FALSE(prozor->potvrdi());
        }
        prozor->otkazi();
    }
}

// The working month starts at 3. prethodni stores 2 back as the working month, and the list is
// filtered to that month.
TEST_F(KUF, MonthNavigationAndTotals) {
    store.setParam("mjesecRada", "3");
    auto prozor = otvori(KnjigaKUFa::domaca);
    unesi(*prozor, "100");
    prozor->prethodni();
    EXPECT_EQ(prozor->mjesec(), 2);
    EXPECT_EQ(store.getParam("mjesecRada"), "2");
    EXPECT_EQ(prozor->natpisMjeseca(), "   februar 2026.");
    EXPECT_EQ(prozor->podaci().recordCount(), 0u) << "the list shows the window's month only";
    unesi(*prozor, "50.10");
    prozor->sljedeci();
    unesi(*prozor, "0.05");
    // March: 100 + 0.05 is 10005 cents, and the VAT is 1700 + 1 (0.0085 rounded), so 1701, with
    // 11706 in all. February's 50.10 gives 8.517 VAT, rounded to 852 cents, and 5862 with VAT. The
    // "<=" row adds the two.
    ASSERT_EQ(prozor->total().size(), 3u);
    // "=", "<", "<=", each in cents: without VAT, with VAT, compensation, VAT, deductible, not.
    EXPECT_EQ(prozor->total()[0].mjeseci, "=");
    EXPECT_EQ(prozor->total()[0].iznosi, (std::vector<std::int64_t>{10005, 11706, 0, 1701, 1701, 0}));
    EXPECT_EQ(prozor->total()[1].iznosi, (std::vector<std::int64_t>{5010, 5862, 0, 852, 852, 0}));
    EXPECT_EQ(prozor->total()[2].iznosi, (std::vector<std::int64_t>{15015, 17568, 0, 2553, 2553, 0}));
    // iznos formats cents with a decimal comma, sign included.
    EXPECT_EQ(TFormAzKUF::iznos(prozor->total()[2].iznosi[1]), "175,68");
    EXPECT_EQ(TFormAzKUF::iznos(-5), "-0,05");
    prozor->ukiniFilter();
    EXPECT_EQ(prozor->podaci().recordCount(), 3u);
    // Closing the window must lift its month filter from the data set the books share.
    prozor->zatvori();
    EXPECT_TRUE(dm1.tabela("kuf").filter().empty()) << "the shared data set is left unfiltered";
    // The rows of a month range, for the book prints.
    const db::ResultSet redovi = redoviKUFa(dm1.konekcija(), KnjigaKUFa::domaca, 2026, 2, 3);
    ASSERT_EQ(redovi.size(), 3u);
    EXPECT_EQ(redovi.at(0, "mjesec").asString(), "2");
    EXPECT_EQ(redovi.at(0, "pnaziv").asString(), "Dobavljač u PDV");
    EXPECT_THROW(redoviKUFa(dm1.konekcija(), KnjigaKUFa::uvoz, 2026, 0, 3), db::DbError);
    EXPECT_THROW(redoviKUFa(dm1.konekcija(), KnjigaKUFa::uvoz, 2026, 4, 3), db::DbError);
}

// A working month that is not a number is replaced by a month from 1 to 12, and that month is
// stored back.
TEST_F(KUF, WorkingMonthThatIsNoMonthBecomesTheCurrentOne) {
    store.setParam("mjesecRada", "trinaesti");
    const int mjesec = mjesecRadaKUFa(store);
    EXPECT_GE(mjesec, 1);
    EXPECT_LE(mjesec, 12);
    EXPECT_EQ(store.getParam("mjesecRada"), std::to_string(mjesec));
}

TEST_F(KUF, SwitchingBetweenTheBooks) {
    std::vector<std::string> prikazani;
    // The callback runs for each window the books show; switching books in it opens the other
    // book's window, and the third window does not switch, so three windows are shown in all.
    azurirajKUF(KnjigaKUFa::domaca, dm1, 2026, prompt, [&](TFormAzKUF& prozor) {
        prikazani.push_back(prozor.naslov());
        prozor.FormShow();
        if (prikazani.size() < 3) prozor.predjiNaDrugiKUF();
    });
    EXPECT_EQ(prikazani, (std::vector<std::string>{TFormAzDKUF::naslovProzora, TFormAzUvKUF::naslovProzora,
                                                   TFormAzDKUF::naslovProzora}));
}

// The book is saved to its table file. Row 2 is then deleted, so that a load can be seen to bring
// it back.
TEST_F(KUF, LoadingTheBookFromAFileAsksAndChecksTheWholeFileFirst) {
    auto prozor = otvori(KnjigaKUFa::domaca);
    unesi(*prozor, "100");
    unesi(*prozor, "200");
    prozor->snimiTabelu();
    ASSERT_EQ(prompt.messages.back(), "OK");
    const std::filesystem::path fajl = prozor->fajlTabele();
    dm1.konekcija().execute("delete from kuf where rbr=2");
    auto brojRedova = [&] {
        return dm1.konekcija().query("select count(*) as n from kuf").at(0, "n").asString();
    };

    // "Ne" to the question: nothing happens.
    prompt.answers = {false};
    prozor->ucitajTabelu();
    EXPECT_EQ(prompt.questions.back(), TFormAzKUF::pitanjeUcitavanja);
    EXPECT_EQ(brojRedova(), "1");

    // A file cut short is refused before the book is touched.
    std::string sadrzaj;
    {
        std::ifstream ulaz(fajl, std::ios::binary);
        sadrzaj.assign(std::istreambuf_iterator<char>(ulaz), {});
    }
    {
        std::ofstream izlaz(fajl, std::ios::binary | std::ios::trunc);
        // Cutting 40 bytes off the end makes a file that must be refused as a whole, with one
        // message and no row changed.
        izlaz << sadrzaj.substr(0, sadrzaj.size() - 40);
    }
    prompt.answers = {true};
    prompt.messages.clear();
    prozor->ucitajTabelu();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0], "OK");
    EXPECT_EQ(brojRedova(), "1");

    // The whole file replaces the book.
    {
        std::ofstream izlaz(fajl, std::ios::binary | std::ios::trunc);
        izlaz << sadrzaj;
    }
    prompt.answers = {true};
    // The whole file restores both rows, 1 and 2.
    prozor->ucitajTabelu();
    EXPECT_EQ(prompt.messages.back(), "OK");
    EXPECT_EQ(brojRedova(), "2");
    std::filesystem::remove(fajl);
}

// A window over a joined query refuses to load a file before it asks anything, and says
// nepredvidjenaOperacija instead.
TEST_F(KUF, ABookShownThroughAJoinedQueryIsNotReplacedFromAFile) {
    auto prozor = otvori(KnjigaKUFa::domaca);
    unesi(*prozor, "100");
    db::DataSet spojeni = db::DataSet::query(
        dm1.konekcija(), "select k.*, p.naziv from kuf k join partner p on p.id=k.partnerid");
    TFormAzDKUF upit(spojeni, dm1.konekcija(), prompt);
    upit.postaviPeriod(2026, 3);
    upit.FormShow();
    prompt.messages.clear();
    prompt.questions.clear();
    prompt.answers = {true};
    upit.ucitajTabelu();
    EXPECT_TRUE(prompt.questions.empty()) << "refused before the question";
    EXPECT_EQ(prompt.messages, std::vector<std::string>{catalogue::TFormAzTab::nepredvidjenaOperacija});
    EXPECT_EQ(dm1.konekcija().query("select count(*) as n from kuf").at(0, "n").asString(), "1");
}

} // namespace
} // namespace velmora::books
