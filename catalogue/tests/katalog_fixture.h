/*
 * The Katalog fixture opens a connection to its scratch database, builds the four look-up tables
 * from the shared creation statements, and fills them before each test. Tests that derive from it
 * reach the data through conn.
 */
#pragma once
// A scratch database with the catalogue tables the look-ups read, created by their own
// creation statements, and a few articles, services and partners with Bosnian letters and
// with the characters a LIKE pattern treats specially.

#include "core/table_ddl.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace velmora::testing {

class Katalog : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = baza.connect();
        // All tables are created before the first insert.
        for (const char* tabela : {"asortiman", "artikal", "usluga", "partner"})
            conn->execute(creationStatements().at(tabela));
        // Groups 1 and 2 carry tax 17 and 0, and the articles below refer to both.
        conn->execute("insert into asortiman(id,opis,porez) values(1,'Roba',17),(2,'Hrana',0)");
        // Three tea names differ only by letter case and by the letter Č. In SQL, 'A''B' is A'B
        // and each doubled C++ backslash pair reaches the server as one backslash escape. XY and
        // XXY sit apart by one letter, and one name starts with a space.
        conn->execute("insert into artikal(id,naziv,mjera,cijenabp,cijena,barkod,kat_br,asortimanid) values"
                      "(1,'Čaj kamilica','kom',2,2.34,'3870001','K-100',2),"
                      "(2,'čaj od nane','kom',2.5,2.93,'3870002','K-101',2),"
                      "(3,'Caj bez dijakritika','kom',1,1.17,'3870003','K_102',1),"
                      "(12,'Šećer','kg',1.5,1.76,'3871012','S%20',2),"
                      "(13,'50% popusta kupon','kom',0,0,'111','A''B',1),"
                      "(14,'Put\\\\staza','m',3,3.51,'112','X\\\\Y',1),"
                      "(15,'Ćevap','kom',5,5.85,'113','XY',1),"
                      "(16,' Razmak naprijed','kom',1,1,'114','XXY',1)");
        conn->execute("insert into usluga(id,naziv,mjera,cijenabp,cijena,barkod,kat_br) values"
                      "(1,'Šišanje','kom',10,11.7,'9001','U-1'),(2,'Prevoz robe','km',1,1.17,'9002','U-2')");
        conn->execute("insert into partner(id,id2,naziv,mjesto,porbroj,identbroj) values"
                      "(1,'A1','Market Đurđa','Mostar','200000000001','4200000000001'),"
                      "(2,'B2','Ekonomik d.o.o.','Tuzla','200000000002','4200000000002'),"
                      "(3,'C3','Žitopromet','Bihać','200000000003','4200000000003')");
    }

    // baza is declared before conn, so conn is destroyed first.
    ScratchDatabase baza{"pretraga"};
    std::unique_ptr<db::Connection> conn;
};

} // namespace velmora::testing
