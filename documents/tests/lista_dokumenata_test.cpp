/*
 * Tests ListaDokumenata, a workstation's document list. It covers filtering by partner and kind,
 * reading rows block by block, partner names from a configured source, and choosing or cancelling
 * a row. It also covers starting a complaint from an invoice, or an invoice from a delivery note
 * or pro forma, in the document window, whose store or delete then updates the company tables. The
 * suite builds one scratch company and a separate partner database. Every test starts without
 * documents.
 */
#include "core/company_registration.h"
#include "core/db/data_set.h"
#include "core/tests/scratch_company.h"
#include "core/tests/test_database.h"
#include "documents/draft_registry.h"
#include "documents/lista_dokumenata.h"
#include "documents/prozor_dokumenta.h"
#include "documents/tests/workstation_window.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <tuple>

namespace {

using namespace velmora;
using namespace velmora::documents;

// Id of the scratch company. Its database name in baza carries the same number.
constexpr int firmaId = 952;
const char* baza = "prodaja_952_2026";

// One workstation with the document window, as the main window builds it.
struct Radnik : velmora::testing::WorkstationWindow {
    // Each workstation uses the working database t_radna_lista, where the window keeps a document
    // until it is stored.
    Radnik() : WorkstationWindow(baza, "t_radna_lista") {}
    ListaDokumenata lista() {
        // The print callback only records ids, so tests can see which document would be printed.
        ListaDokumenata l(firma, *prozor, prompt, [this](int id) { odstampani.push_back(id); });
        // Loads the rows, so the returned list is ready to read.
        l.osvjeziPrikaz();
        return l;
    }
    // Makes the row of the document `id` current; false when the list does not show it.
    static bool izaberi(ListaDokumenata& l, int id) {
        // Scans the whole list. A filtered-out id returns false and leaves the current row as it
        // was.
        for (std::size_t r = 0; r < l.brojRedova(); ++r)
            if (l.polje(r, "id").asInt() == id) {
                l.postaviTekuci(static_cast<int>(r));
                return true;
            }
        return false;
    }
    // Queries the working copy, where a newly started document's items live before storing.
    db::ResultSet radno(const std::string& sql) { return radna.konekcija().query(sql); }

    std::vector<int> odstampani;
};

class DocumentList : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        firmaTesta = std::make_unique<velmora::testing::ScratchCompany>(
            firmaId, "Lista d.o.o.", 2026, std::vector<std::string>{"t_radna_lista"});
        auto prodaja = velmora::testing::connectToTestServer(baza);
        ucitajDemoPodatke(*prodaja);
        // Two names that differ only by quotes check that filtering goes by partner id, not by
        // name.
        prodaja->execute(R"sql(insert into partner(id,naziv) values(6,'"ABC" d.o.o.'),(7,'ABC d.o.o.'))sql");
        auto conn = velmora::testing::connectToTestServer();
        conn->execute("drop database if exists t_partneri_952");
        conn->execute("create database t_partneri_952");
        // A second partner table with ids 1 and 6 under other names. It is used when a company
        // takes its partners from elsewhere.
        conn->execute("create table t_partneri_952.partner like prodaja_952_2026.partner");
        conn->execute("insert into t_partneri_952.partner(id,naziv) values(1,'Dijeljeni partner'),(6,'Drugi "
                      "dijeljeni')");
    }
    static void TearDownTestSuite() {
        firmaTesta.reset();
        velmora::testing::connectToTestServer()->execute("drop database if exists t_partneri_952");
    }
    // Only documents are removed between tests. Partners and demo data stay for the whole suite.
    void SetUp() override { firmaTesta->removeDocuments(); }
    static inline std::unique_ptr<velmora::testing::ScratchCompany> firmaTesta;
    // Opens a new connection for every call.
    static std::unique_ptr<db::Connection> firme() { return velmora::testing::connectToTestServer(baza); }
    static db::ResultSet upit(const std::string& sql) { return firme()->query(sql); }
    // A stored document straight into the company tables.
    static void dokument(int id, int vrsta, int partner, const std::string& datum, const std::string& broj,
                         const std::string& ostalo = {}) {
        // ostalo is "columns=values" split at the first '=', so the values may contain commas.
        // Kind 1 gets kif_id 1 and kif_rbr equal to its id, while other kinds get 0,0. The payment
        // is always 2.
        firme()->execute(
            "insert into dokument(id,vdokid,partnerid,datum,extbrojdok,placanjeid,kif_id,kif_rbr" +
            std::string(ostalo.empty() ? "" : ",") + ostalo.substr(0, ostalo.find('=')) + ") values(" +
            std::to_string(id) + "," + std::to_string(vrsta) + "," + std::to_string(partner) + ",'" + datum +
            "','" + broj + "',2," + (vrsta == 1 ? "1," + std::to_string(id) : "0,0") +
            (ostalo.empty() ? "" : "," + ostalo.substr(ostalo.find('=') + 1)) + ")");
    }
    // Three article items: 3 x 10.00 with VAT 5.10, 2 x 4.00 less 10 % and 1 x 2.34.
    static void triStavke(int dokumentId) {
        // The article items sum to an amount of 35.10 + 8.42 + 2.74 = 46.26 and tax of 5.10 + 1.22
        // + 0.40 = 6.72. The service of 58.5 is added to check that it is not copied.
        const std::string id = std::to_string(dokumentId);
        firme()->execute(
            "insert into artdok(dokumentid,artikalid,brojpaketa,kolicina,cijena,porez,popproc,popust,iznos) "
            "values(" +
            id + ",1,1,3,10,5.10,0,0,35.10),(" + id + ",2,0,2,4,1.22,10,0.80,8.42),(" + id +
            ",3,0,1,2.34,0.40,0,0,2.74)");
        firme()->execute("insert into usldok(dokumentid,uslugaid,kolicina,cijena,iznos) values(" + id +
                         ",1,1,50,58.5)");
    }
};

TEST_F(DocumentList, FiltersNarrowByKindAndPartnerByIdsAndLeavePlaceholdersOut) {
    dokument(1, 1, 6, "2026-03-01", "1/26");
    dokument(2, 2, 6, "2026-03-05", "1/26");
    dokument(3, 1, 7, "2026-02-10", "2/26");
    dokument(4, 3, 1, "2026-03-05", "7/26");
    // Another workstation's abandoned placeholder.
    firme()->execute(std::string("insert into dokument(id,vdokid,partnerid,primjedba) values(5,0,0,'") +
                     DraftRegistry::placeholderPrefix + "ws-b')");
    Radnik r;
    ListaDokumenata l = r.lista();
    EXPECT_EQ(l.uslov(), "True");
    ASSERT_EQ(l.brojRedova(), 4u);
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < l.brojRedova(); ++i)
        ids.push_back(l.polje(i, "id").asInt());
    // Documents 4 and 2 share the newest date, and 4 comes first by its number "7/26". Documents 1
    // and 3 follow by date.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{4, 2, 1, 3}))
        << "newest first, then by number and kind descending";
    EXPECT_EQ(l.tekuci(), 0);
    // Row 2 is document 1 of partner 6, showing the quoted name.
    EXPECT_EQ(l.polje(2, "kupac").asString(), "\"ABC\" d.o.o.");

    auto partneri = l.partneri();
    EXPECT_TRUE(std::any_of(partneri.begin(), partneri.end(),
                            [](const StavkaFiltera& p) { return p.tekst == "\"ABC\" d.o.o." && p.id == 6; }));

    // brojUpita counts list queries, so each filter change can be checked for exactly one query.
    const std::size_t upita = l.brojUpita();
    l.izaberiPartnera(6);
    // Choosing a partner does nothing by itself; checking the box applies it with one query.
    l.izdvojiPartnera(true);
    EXPECT_EQ(l.uslov(), "d.partnerid=6");
    EXPECT_EQ(l.brojRedova(), 2u) << "the quoted name is not confused with \"ABC d.o.o.\"";
    l.izaberiVrstu(1);
    l.izdvojiVrstu(true);
    EXPECT_EQ(l.uslov(), "d.partnerid=6 and d.vdokid=1");
    ASSERT_EQ(l.brojRedova(), 1u);
    EXPECT_EQ(l.polje(0, "id").asInt(), 1);
    EXPECT_EQ(l.brojUpita(), upita + 2);

    // Another entry while the box is checked changes nothing until the box is checked again.
    l.izaberiVrstu(2);
    EXPECT_EQ(l.brojUpita(), upita + 2);
    EXPECT_EQ(l.polje(0, "id").asInt(), 1);
    // Unchecking the partner box requeries with the kind chosen last, 2, which now applies.
    l.izdvojiPartnera(false);
    EXPECT_EQ(l.uslov(), "d.vdokid=2");
    EXPECT_EQ(l.brojRedova(), 1u);
    l.izdvojiVrstu(false);
    EXPECT_EQ(l.uslov(), "True");
    EXPECT_EQ(l.brojRedova(), 4u);
    // A click that leaves the condition as it was does not run the query again.
    const std::size_t prije = l.brojUpita();
    l.izdvojiVrstu(false);
    EXPECT_EQ(l.brojUpita(), prije);
}

// The list reads its rows a block at a time, from whichever end is nearer; whatever the block
// size and whichever way the rows are read, they come in the list's order (dates, numbers and
// kinds alike are settled by the id), and only the blocks of the rows asked for are read.
TEST_F(DocumentList, RowsAreReadABlockAtATimeInTheListsOrderFromEitherEnd) {
    struct Dok {
        int id, vrsta, partner;
        std::string datum, broj;
    };
    std::vector<Dok> dokumenti;
    for (int i = 1; i <= 23; ++i)
        dokumenti.push_back({i, 1 + i % 3, 1 + i % 2, "2026-03-0" + std::to_string(1 + i % 3),
                             std::to_string(i % 4) + "/26"});
    for (const Dok& d : dokumenti)
        dokument(d.id, d.vrsta, d.partner, d.datum, d.broj);
    // A placeholder with the newest date checks that it stays out of every block.
    firme()->execute(std::string("insert into dokument(id,vdokid,partnerid,datum,primjedba) values(24,0,1,"
                                 "'2026-03-09','") +
                     DraftRegistry::placeholderPrefix + "ws-b')");
    auto redoslijed = [&](std::optional<int> partner) {
        std::vector<Dok> v;
        for (const Dok& d : dokumenti)
            if (!partner || d.partner == *partner) v.push_back(d);
        std::sort(v.begin(), v.end(), [](const Dok& a, const Dok& b) {
            // The arguments are swapped, so the sort is descending by date, number, kind and then
            // id.
            return std::tie(b.datum, b.broj, b.vrsta, b.id) < std::tie(a.datum, a.broj, a.vrsta, a.id);
        });
        std::vector<std::int64_t> ids;
        for (const Dok& d : v)
            ids.push_back(d.id);
        return ids;
    };
    Radnik r;
    struct Slucaj {
        std::size_t blok;
        std::optional<int> partner;
        bool odKraja;
    } slucajevi[] = {{1, {}, true},  {5, {}, false},  {5, {}, true}, {7, {}, true},
                     {23, {}, true}, {200, {}, true}, {4, 2, false}, {4, 2, true}};
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(::testing::Message() << "block " << c.blok << (c.partner ? " partner 2" : "")
                                          << (c.odKraja ? " from the end" : " from the start"));
        ListaDokumenata l(r.firma, *r.prozor, r.prompt);
        l.postaviVelicinuBloka(c.blok);
        if (c.partner) {
            l.izaberiPartnera(c.partner);
            l.izdvojiPartnera(true);
        } else {
            l.osvjeziPrikaz();
        }
        const std::vector<std::int64_t> ocekivano = redoslijed(c.partner);
        ASSERT_EQ(l.brojRedova(), ocekivano.size());
        // Opening reads one block, even when reading will start from the end.
        EXPECT_EQ(l.brojCitanja(), 1u) << "opening reads the first block only";
        std::vector<std::int64_t> ids(ocekivano.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::size_t red = c.odKraja ? ids.size() - 1 - i : i;
            ids[red] = l.polje(red, "id").asInt();
        }
        EXPECT_EQ(ids, ocekivano);
        // Rounds up: 23 rows in blocks of 5 need 5 reads, and 12 rows in blocks of 4 need 3.
        const std::size_t blokova = (ocekivano.size() + c.blok - 1) / c.blok;
        EXPECT_EQ(l.brojCitanja(), blokova) << "every block is read once";
        l.polje(0, "id");
        l.polje(ocekivano.size() - 1, "kupac");
        EXPECT_EQ(l.brojCitanja(), blokova) << "blocks once read are held";
        // A row past the end and an unknown column both throw std::out_of_range.
        EXPECT_THROW(l.polje(ocekivano.size(), "id"), std::out_of_range);
        EXPECT_THROW(l.polje(0, "nema"), std::out_of_range);
    }

    // A row in the middle reads its own block and nothing between.
    ListaDokumenata l(r.firma, *r.prozor, r.prompt);
    l.postaviVelicinuBloka(5);
    l.osvjeziPrikaz();
    // With blocks of 5, row 12 is in the third block. Only that block is read beyond the first,
    // giving 2 reads.
    EXPECT_EQ(l.polje(12, "id").asInt(), redoslijed({})[12]);
    EXPECT_EQ(l.brojCitanja(), 2u);
    l.postaviTekuci(12);
    l.ok();
    EXPECT_EQ(l.izabraniId(), redoslijed({})[12]);
    // Ids 1 to 23 were stored in order, so id − 1 indexes dokumenti.
    EXPECT_EQ(l.polje(12, "brojDokumenta").asString(),
              dokumenti[static_cast<std::size_t>(*l.izabraniId() - 1)].broj);
}

TEST_F(DocumentList, PartnersComeFromTheCompanyWhosePartnersAreInUse) {
    dokument(1, 1, 6, "2026-03-01", "1/26");
    Radnik r;
    // Only the partner source is set, pointing at the separate partner table.
    r.firma.postaviIzvore({"", "t_partneri_952.partner", ""});
    ListaDokumenata l = r.lista();
    ASSERT_EQ(l.partneri().size(), 2u);
    EXPECT_EQ(l.partneri()[0].tekst, "Dijeljeni partner");
    ASSERT_EQ(l.brojRedova(), 1u);
    // Partner 6 is named from the configured source, not from the company's own table.
    EXPECT_EQ(l.polje(0, "kupac").asString(), "Drugi dijeljeni");
}

TEST_F(DocumentList, OkChoosesTheCurrentRowEscCancelsAndAnEmptyListStaysOpen) {
    Radnik r;
    {
        ListaDokumenata prazna = r.lista();
        // An empty list has no current row, so the actions below must do nothing and ask nothing.
        EXPECT_EQ(prazna.tekuci(), -1);
        prazna.ok();
        EXPECT_EQ(prazna.ishod(), IshodListe::Otvorena);
        EXPECT_FALSE(prazna.kreirajReklamaciju());
        EXPECT_FALSE(prazna.kreirajFakturu());
        prazna.stampajIzabrani();
        EXPECT_TRUE(r.odstampani.empty());
        EXPECT_TRUE(r.prompt.messages.empty());
        EXPECT_EQ(r.prozor->stanje(), StanjeProzora::nista);
    }
    dokument(1, 1, 1, "2026-03-01", "1/26");
    dokument(2, 1, 2, "2026-03-02", "2/26");
    ListaDokumenata l = r.lista();
    ASSERT_TRUE(Radnik::izaberi(l, 1));
    l.stampajIzabrani();
    // Printing passes the chosen id to the callback and leaves the list open.
    EXPECT_EQ(r.odstampani, std::vector<int>{1});
    l.ok();
    EXPECT_EQ(l.ishod(), IshodListe::Ok);
    EXPECT_EQ(l.izabraniId(), 1);
    ListaDokumenata druga = r.lista();
    druga.esc();
    EXPECT_EQ(druga.ishod(), IshodListe::Odustao);
}

TEST_F(DocumentList, AComplaintFromAThreeItemInvoiceChangesTheSignsAndGetsItsOwnKifNumber) {
    dokument(1, 1, 1, "2026-03-01", "12345/26-MP",
             "fracbr,mjisporuke=77,'Sarajevo, skladište Rajlovac, rampa 3'");
    triStavke(1);
    dokument(2, 1, 2, "2026-03-02", "2/26");
    Radnik r;
    ListaDokumenata l = r.lista();
    ASSERT_TRUE(Radnik::izaberi(l, 1));
    ASSERT_TRUE(l.kreirajReklamaciju()) << ::testing::PrintToString(r.prompt.messages);
    // A created complaint closes the list as cancelled, so the caller does not open the chosen
    // invoice for correction.
    EXPECT_EQ(l.ishod(), IshodListe::Odustao) << "Ispravi must not go on to correct the invoice";
    EXPECT_EQ(r.prozor->stanje(), StanjeProzora::laviranje);
    EXPECT_TRUE(r.prozor->jeReklamacija());
    EXPECT_EQ(r.prozor->naslovPanela(), "UNOS NOVOG DOKUMENTA");
    db::DataSet& z = r.prozor->zaglavlje();
    const int id = static_cast<int>(z.field("id").asInt());
    EXPECT_GT(id, 2);
    EXPECT_EQ(z.field("vdokid").asInt(), 5);
    EXPECT_EQ(z.field("partnerid").asInt(), 1);
    EXPECT_EQ(z.field("placanjeid").asInt(), 2);
    EXPECT_EQ(z.field("fracbr").asInt(), 0) << "a new document has no fiscal receipt yet";
    EXPECT_EQ(z.field("kif_id").asInt(), 1);
    // Invoices 1 and 2 hold KIF numbers 1 and 2, so the complaint takes 3.
    EXPECT_EQ(z.field("kif_rbr").asInt(), 3) << "the next KIF number after the two invoices";
    EXPECT_EQ(z.field("mjisporuke").asString(), "Sarajevo, skladište Rajlovac, rampa 3");
    EXPECT_EQ(z.field("opis").asString(), "Na osnovu fakture br.12345/26-MP");
    EXPECT_FALSE(z.field("extbrojdok").asString().empty());

    const db::ResultSet s =
        r.radno("select artikalid, brojpaketa, kolicina, cijena, popproc, popust, porez, iznos "
                "from artdok where dokumentid=" +
                std::to_string(id) + " order by id");
    ASSERT_EQ(s.size(), 3u);
    struct Ocekivano {
        int artikal;
        double brojpaketa, kolicina, cijena, popproc, popust, porez, iznos;
    } ocekivano[] = {{1, -1, -3, 10, 0, 0, -5.10, -35.10},
                     {2, 0, -2, 4, 10, -0.80, -1.22, -8.42},
                     {3, 0, -1, 2.34, 0, 0, -0.40, -2.74}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.at(i, "artikalid").asInt(), ocekivano[i].artikal);
        EXPECT_DOUBLE_EQ(s.at(i, "brojpaketa").asDouble(), ocekivano[i].brojpaketa);
        EXPECT_DOUBLE_EQ(s.at(i, "kolicina").asDouble(), ocekivano[i].kolicina);
        EXPECT_DOUBLE_EQ(s.at(i, "cijena").asDouble(), ocekivano[i].cijena);
        EXPECT_DOUBLE_EQ(s.at(i, "popproc").asDouble(), ocekivano[i].popproc);
        EXPECT_DOUBLE_EQ(s.at(i, "popust").asDouble(), ocekivano[i].popust);
        EXPECT_DOUBLE_EQ(s.at(i, "porez").asDouble(), ocekivano[i].porez);
        EXPECT_DOUBLE_EQ(s.at(i, "iznos").asDouble(), ocekivano[i].iznos);
    }
    EXPECT_TRUE(r.radno("select id from usldok where dokumentid=" + std::to_string(id)).empty())
        << "services are not taken";
    z.refresh();
    // The header sums are the negated item totals: −(35.10 + 8.42 + 2.74) and −(5.10 + 1.22 +
    // 0.40).
    EXPECT_NEAR(z.field("uiznos").asDouble(), -46.26, 1e-9);
    EXPECT_NEAR(z.field("uporez").asDouble(), -6.72, 1e-9);

    // Storing moves the complaint with its items from the working copy into the company tables.
    ASSERT_TRUE(r.prozor->skloniDokument()) << ::testing::PrintToString(r.prompt.messages);
    const db::ResultSet d =
        upit("select vdokid, uiznos, kif_rbr, fracbr from dokument where id=" + std::to_string(id));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d.at(0, "vdokid").asInt(), 5);
    EXPECT_NEAR(d.at(0, "uiznos").asDouble(), -46.26, 1e-9);
    EXPECT_EQ(d.at(0, "kif_rbr").asInt(), 3);
    EXPECT_EQ(upit("select count(*) from artdok where dokumentid=" + std::to_string(id)).rows()[0][0].asInt(),
              3);
    EXPECT_EQ(upit("select fracbr from dokument where id=1").rows()[0][0].asInt(), 77)
        << "the invoice stays as it was";
}

TEST_F(DocumentList, AComplaintIsMadeOnlyFromAnInvoiceWithItsPartnerAndPayment) {
    dokument(1, 2, 1, "2026-03-01", "1/26");
    dokument(2, 1, 1, "2026-03-02", "2/26");
    firme()->execute("update dokument set placanjeid=null where id=2");
    Radnik r;
    ListaDokumenata l = r.lista();
    // A pro forma and an invoice without a payment are each refused with one message, and no
    // document is started.
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        r.prompt.messages.clear();
        ASSERT_TRUE(Radnik::izaberi(l, id));
        EXPECT_FALSE(l.kreirajReklamaciju());
        ASSERT_EQ(r.prompt.messages.size(), 1u);
        EXPECT_EQ(l.ishod(), IshodListe::Otvorena);
        EXPECT_EQ(r.prozor->stanje(), StanjeProzora::nista) << "no document was started";
    }
    // The messages were cleared in each pass, so this is the message for invoice 2.
    EXPECT_EQ(r.prompt.messages[0],
              "Izabrana faktura nema partnera ili način plaćanja; reklamacija nije kreirana.");
    EXPECT_EQ(upit("select count(*) from dokument").rows()[0][0].asInt(), 2);
}

TEST_F(DocumentList, AnInvoiceFromADeliveryNoteMarksTheNoteOnlyWhenTheInvoiceIsStored) {
    dokument(1, 3, 4, "2026-03-01", "123456/26-X",
             "fracbr,mjisporuke=0,'Mostar, Maršala Tita 7, ulaz iz dvorišta'");
    triStavke(1);
    Radnik r;
    auto izOtpremnice = [&] {
        ListaDokumenata l = r.lista();
        EXPECT_TRUE(Radnik::izaberi(l, 1));
        EXPECT_TRUE(l.kreirajFakturu()) << ::testing::PrintToString(r.prompt.messages);
        EXPECT_EQ(l.ishod(), IshodListe::Odustao);
        return static_cast<int>(r.prozor->zaglavlje().field("id").asInt());
    };
    auto vrstaOtpremnice = [] { return upit("select vdokid from dokument where id=1").rows()[0][0].asInt(); };

    // Created and deleted: the note stays a delivery note.
    int id = izOtpremnice();
    db::DataSet& z = r.prozor->zaglavlje();
    EXPECT_EQ(z.field("vdokid").asInt(), 1);
    EXPECT_EQ(z.field("opis").asString(), "Na osnovu otpremnice br.123456/26-X");
    EXPECT_EQ(z.field("mjisporuke").asString(), "Mostar, Maršala Tita 7, ulaz iz dvorišta");
    EXPECT_EQ(z.field("partnerid").asInt(), 4);
    // No invoice is stored yet, so the new invoice takes KIF number 1.
    EXPECT_EQ(z.field("kif_rbr").asInt(), 1);
    EXPECT_FALSE(r.prozor->jeReklamacija());
    const db::ResultSet s =
        r.radno("select kolicina, iznos from artdok where dokumentid=" + std::to_string(id) + " order by id");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_DOUBLE_EQ(s.at(0, "kolicina").asDouble(), 3);
    EXPECT_DOUBLE_EQ(s.at(1, "iznos").asDouble(), 8.42);
    EXPECT_EQ(vrstaOtpremnice(), 3) << "not before the invoice is stored";
    // The true answer confirms the delete prompt.
    r.prompt.answers = {true};
    r.prozor->brisiPrikazaniDokument();
    // Deleting the unstored invoice leaves the note as kind 3.
    EXPECT_EQ(vrstaOtpremnice(), 3);
    EXPECT_TRUE(upit("select id from dokument where id=" + std::to_string(id)).empty());

    // Created and stored: the note becomes an invoiced delivery note in the same store.
    id = izOtpremnice();
    EXPECT_EQ(vrstaOtpremnice(), 3);
    ASSERT_TRUE(r.prozor->skloniDokument());
    // Only storing the invoice turns the note into kind 6.
    EXPECT_EQ(vrstaOtpremnice(), 6);
    const db::ResultSet f =
        upit("select vdokid, uiznos, fracbr from dokument where id=" + std::to_string(id));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f.at(0, "vdokid").asInt(), 1);
    EXPECT_NEAR(f.at(0, "uiznos").asDouble(), 46.26, 1e-9);
    EXPECT_EQ(f.at(0, "fracbr").asInt(), 0);
}

TEST_F(DocumentList, AnInvoiceFromAProFormaLeavesTheProFormaAndOtherKindsAreRefused) {
    dokument(1, 2, 1, "2026-03-01", "9/26");
    triStavke(1);
    dokument(2, 1, 1, "2026-03-02", "1/26");
    Radnik r;
    ListaDokumenata l = r.lista();
    ASSERT_TRUE(Radnik::izaberi(l, 2));
    // An invoice cannot be made from an invoice, and the list stays open with the window
    // untouched.
    EXPECT_FALSE(l.kreirajFakturu());
    EXPECT_EQ(r.prompt.messages,
              std::vector<std::string>{
                  "Selektirajte predračun ili otpremnicu da biste mogli koristiti ovu opciju!"});
    EXPECT_EQ(l.ishod(), IshodListe::Otvorena);
    EXPECT_EQ(r.prozor->stanje(), StanjeProzora::nista);

    ASSERT_TRUE(Radnik::izaberi(l, 1));
    ASSERT_TRUE(l.kreirajFakturu());
    EXPECT_EQ(r.prozor->zaglavlje().field("opis").asString(), "Na osnovu predračuna br.9/26");
    // Invoice 2 holds KIF number 2; the pro forma has none, so the new invoice gets 3.
    EXPECT_EQ(r.prozor->zaglavlje().field("kif_rbr").asInt(), 3);
    ASSERT_TRUE(r.prozor->skloniDokument());
    // The pro forma keeps kind 2 after the invoice is stored. Only delivery notes are marked.
    EXPECT_EQ(upit("select vdokid from dokument where id=1").rows()[0][0].asInt(), 2);
    EXPECT_EQ(upit("select count(*) from dokument where vdokid=1").rows()[0][0].asInt(), 2);
}

} // namespace
