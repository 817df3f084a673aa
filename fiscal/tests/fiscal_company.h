#pragma once
// The company of a fiscal test executable (its id is the executable's VELMORA_FISCAL_COMPANY): assortments at
// 17 %, 0 % and 20 %, articles in each and one without an assortment, two payments, partners, and documents
// inserted as the document code stores them.

#include "core/format_broja.h"
#include "core/tests/scratch_company.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace velmora::fiscal::testing {

constexpr int kFirma = VELMORA_FISCAL_COMPANY;
inline const std::string kProdaja = "prodaja_" + std::to_string(kFirma) + "_2026";

class FiscalCompany : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        company = std::make_unique<velmora::testing::ScratchCompany>(kFirma, "Fiskal d.o.o.", 2026);
        auto p = velmora::testing::connectToTestServer(kProdaja);
        for (const char* t : {"asortiman", "artikal", "usluga", "placanje", "partner"})
            p->execute(std::string("delete from ") + t);
        p->execute(
            "insert into asortiman(id,opis,porez) values(1,'Opći',17),(2,'Oslobođeno',0),(3,'Strano',20)");
        p->execute(
            "insert into artikal(id,naziv,mjera,asortimanid) values(1,'Hljeb','kom',1),(2,'Mlijeko','l',1),"
            "(3,'Knjiga','kom',2),(4,'Uvozna roba','kom',3),(5,'Bez asortimana','kom',99)");
        p->execute("insert into usluga(id,naziv) values(1,'Dostava')");
        p->execute("insert into placanje(id,opis,id2) values(1,'Gotovina','Gotovina'),(2,'Virman','Virman')");
        p->execute("insert into partner(id,naziv,ulica,mjesto,pttbroj,porbroj,identbroj) values"
                   "(1,'Šimić & sinovi d.o.o.','Zelenih beretki 12','Sarajevo','71000','','420012345678'),"
                   "(2,'Žuti cvijet','','','','4200000000009','')");
    }
    static void TearDownTestSuite() { company.reset(); }
    void SetUp() override {
        company->removeDocuments();
        prodaja = velmora::testing::connectToTestServer(kProdaja);
    }

    // A document with article items (article id, amount) and a service amount.
    void document(int id, int vdokid, int partner, int placanje, const std::string& broj, int fracbr,
                  std::initializer_list<std::pair<int, double>> artikli, double usluge = 0) {
        double ukupno = usluge;
        for (auto [a, iznos] : artikli)
            ukupno += iznos;
        prodaja->execute(
            "insert into dokument(id,vdokid,partnerid,placanjeid,datum,extbrojdok,uiznos,fracbr) values(" +
            std::to_string(id) + "," + std::to_string(vdokid) + "," + std::to_string(partner) + "," +
            std::to_string(placanje) + ",'2026-03-02'," + prodaja->quote(broj) + "," +
            velmora::brojSTackom(ukupno, 2) + "," + std::to_string(fracbr) + ")");
        for (auto [a, iznos] : artikli)
            prodaja->execute("insert into artdok(dokumentid,artikalid,kolicina,iznos) values(" +
                             std::to_string(id) + "," + std::to_string(a) + ",1," +
                             velmora::brojSTackom(iznos, 2) + ")");
        if (usluge != 0)
            prodaja->execute("insert into usldok(dokumentid,uslugaid,iznos) values(" + std::to_string(id) +
                             ",1," + velmora::brojSTackom(usluge, 2) + ")");
    }
    // The three-item invoice of the hand-written request file: 17 % twice, 0 % once, and a
    // service that never reaches the device.
    void invoice1234() { document(1234, 1, 1, 1, "12/26", 0, {{1, 117.00}, {2, 23.40}, {3, 50.00}}, 100.00); }
    // A complaint stored with positive amounts, refunding receipt 77.
    void complaint1235() { document(1235, 5, 2, 1, "R-1/26", 77, {{1, 117.00}}); }

    // The receipt number stored in a document.
    int fracbr(int id) {
        return static_cast<int>(prodaja->query("select fracbr from dokument where id=" + std::to_string(id))
                                    .at(0, "fracbr")
                                    .asInt());
    }

    static inline std::unique_ptr<velmora::testing::ScratchCompany> company;
    std::unique_ptr<db::Connection> prodaja;
};

} // namespace velmora::fiscal::testing
