#pragma once
// A scratch company database with two report definitions: 5 "Faktura" with three items in
// the three sections, the last with a label in quotes and a backslash, and 7 "Otpremnica"
// with one item.

#include "core/db/connection.h"
#include "core/table_catalogue.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora::testing {

class DefinicijeIzvjestaja : public ::testing::Test {
  protected:
    void SetUp() override {
        conn->execute(ddlTabele("izvjestaj"));
        conn->execute(ddlTabele("defiz"));
        conn->execute("insert into izvjestaj(id, naziv, det_rps, svakastrh, upitd) values"
                      "(5, 'Faktura', 33, 'da', 'select naziv from lista where grupa=#p1# order by id'),"
                      "(7, 'Otpremnica', 40, 'ne', '')");
        conn->execute("insert into defiz(iid, sekcija, opis, atribut, kljuc, xpos, ypos, velfonta, ly) values"
                      "(5, 'h', 'Broj:', '', 'naslov', 1, 0.5, 12, null),"
                      "(5, 'd', '', 'naziv', '', 1.25, 0, 10, 0.3),"
                      "(5, 'f', 'Potpis \"ovlaštenog\" \\\\ lica', '', '', 6, 1, 8, null),"
                      "(7, 'd', 'Otpremljeno', '', '', 2, 0, 9, null)");
    }

    // A report's items with everything but their own keys, in section and label order.
    std::vector<std::vector<db::Value>> stavke(int iid) {
        return conn
            ->query("select sekcija, opis, opfmt, prikaziopis, atribut, kljuc, akfmt, imefonta, stilfonta, velfonta, "
                    "linetype, lx, ly, ltox, ltoy, xpos, ypos, sirina, redova, vrvpomak, brushcolor, spejsing "
                    "from defiz where iid=" + std::to_string(iid) + " order by sekcija, opis")
            .rows();
    }
    std::size_t brojStavki(int iid) { return stavke(iid).size(); }

    ScratchDatabase baza{"definicije"};
    std::unique_ptr<db::Connection> conn = baza.connect();
    RecordingPrompt prompt;
};

} // namespace velmora::testing
