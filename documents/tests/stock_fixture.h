#pragma once
// The databases the stock links work across, as scratch databases on the test server:
// the company database with its documents, the stock database, the working database with
// the open document and the cash register database.

#include "core/db/connection.h"
#include "core/table_ddl.h"
#include "core/tests/test_database.h"
#include "documents/stock_links.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>

namespace velmora::testing {

struct Kalk {
    std::string vrsta = {};
    std::string datum = "2024-01-10";
    std::string ukonto = {};
    std::string ikonto = {};
    std::optional<int> kif = {};
    std::optional<int> vezanKid = {};
    std::string brojd = {};
};

struct StavkaKalk {
    int kalkid = 0;
    int artikal = 0;
    double kolicina = 0;
    std::optional<double> nc = {};
    double cijenabp = 0;
    double cijena = 0;
};

struct StavkaDok {
    int dokument = 0;
    int artikal = 0;
    double kolicina = 0;
    double cijena = 0; // without VAT
    double porez = 0;  // VAT of the line
    double popust = 0; // discount of the line
    double iznos = 0;  // amount of the line
};

class StockFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        firme = prodaja.connect();
        stock = materijal.connect();
        radnaKonekcija = radna.connect();
        kasaKonekcija = kasa.connect();
        napravi(*firme, {"dokument", "artdok", "vrstadok", "parametar"});
        napravi(*stock, {"kalkulacija", "artkalk", "vrstakalk"});
        napravi(*radnaKonekcija, {"dokument", "artdok"});
        napravi(*kasaKonekcija, {"racun", "artrac"});
        firme->execute(
            "insert into vrstadok(id,opis,ui) values(1,'Faktura','izlaz'),(2,'Predračun','interno'),"
            "(3,'Primka','ulaz')");
        stock->execute(
            "insert into vrstakalk(id,naziv) values('00','Početno'),('10','Nabavka'),('101','Uvoz'),"
            "('01','Ulaz'),('11','Prijem MP'),('18','Nivelacija VP'),('19','Nivelacija MP'),"
            "('81','Prijem MP 2'),('41','Promet kase'),('96','Izlaz po fakturi')");
    }

    documents::VezeSaSkladistem veze() { return {*firme, materijal.name(), prodaja.name()}; }

    int kalkulacija(const Kalk& k) {
        stock->execute(
            "insert into kalkulacija(vrstakalkid,ibroj,ukonto,ikonto,datumk,brojd,kif,vezan_kid) values(" +
            stock->quote(k.vrsta) + ",''," + stock->quote(k.ukonto) + "," + stock->quote(k.ikonto) + "," +
            stock->quote(k.datum) + "," + stock->quote(k.brojd) + "," + broj(k.kif) + "," + broj(k.vezanKid) +
            ")");
        return static_cast<int>(stock->lastInsertId());
    }

    int stavka(const StavkaKalk& s) {
        stock->execute("insert into artkalk(kalkid,artikalid,kolicina,nc,cijenabp,cijena,rbr) values(" +
                       std::to_string(s.kalkid) + "," + std::to_string(s.artikal) + "," + iznos(s.kolicina) +
                       "," + (s.nc ? iznos(*s.nc) : "null") + "," + iznos(s.cijenabp) + "," +
                       iznos(s.cijena) + ",1)");
        return static_cast<int>(stock->lastInsertId());
    }

    // A stored document of the company, or the open one in the working database.
    static void dokument(db::Connection& baza, int id, int vdokid) {
        baza.execute("insert into dokument(id,vdokid,partnerid,datum) values(" + std::to_string(id) + "," +
                     std::to_string(vdokid) + ",1,'2024-05-01')");
    }
    static int stavka(db::Connection& baza, const StavkaDok& s) {
        baza.execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,popust,iznos) values(" +
                     std::to_string(s.dokument) + "," + std::to_string(s.artikal) + "," + iznos(s.kolicina) +
                     "," + iznos(s.cijena) + "," + iznos(s.porez) + "," + iznos(s.popust) + "," +
                     iznos(s.iznos) + ")");
        return static_cast<int>(baza.lastInsertId());
    }

    // Statements the server has received on a connection; reading it counts as one.
    static std::int64_t naredbe(db::Connection& konekcija) {
        return konekcija.query("show session status like 'Questions'").at(0, "Value").asInt();
    }

    ScratchDatabase prodaja{"st_pr"};
    ScratchDatabase materijal{"st_mat"};
    ScratchDatabase radna{"st_rad"};
    ScratchDatabase kasa{"st_kasa"};
    std::unique_ptr<db::Connection> firme;
    std::unique_ptr<db::Connection> stock;
    std::unique_ptr<db::Connection> radnaKonekcija;
    std::unique_ptr<db::Connection> kasaKonekcija;

  private:
    static void napravi(db::Connection& baza, std::initializer_list<const char*> tabele) {
        for (const char* tabela : tabele)
            baza.execute(creationStatements().at(tabela));
    }
    static std::string broj(const std::optional<int>& value) {
        return value ? std::to_string(*value) : "null";
    }
    // Numbers go in as text with a decimal point; the server converts them.
    static std::string iznos(double value) { return "'" + db::Value::of(value).asString() + "'"; }
};

} // namespace velmora::testing
