// The readers of typed numbers and dates, and a typed text becoming a column's value: what a
// Bosnian bookkeeper types is read as meant or refused with a message, never changed silently.

#include "core/datum.h"
#include "core/db/connection.h"
#include "core/iznos_u_koloni.h"
#include "core/tests/test_database.h"
#include "core/uneseni_broj.h"
#include "core/unos_kolone.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace velmora;

struct Broj {
    const char* unos;
    const char* tekst; // as stored; nullptr: refused
    std::optional<int> decimale = std::nullopt;
    GreskaBroja greska = GreskaBroja::nijeBroj;
};

TEST(UneseniBroj, AcceptsWhatABookkeeperTypesAndRefusesTheRest) {
    const Broj slucajevi[] = {
        {"250,50", "250.50"},
        {"2,34", "2.34"},
        {"2.34", "2.34"},
        {"1.234,56", "1234.56"},
        {"1 234,56", "1234.56"},
        {"1\xC2\xA0"
         "234,56",
         "1234.56"},
        {"1,234.56", "1234.56"},
        {"1.234.567", "1234567"},
        {"1.234.567,5", "1234567.5"},
        {"-3,5", "-3.5"},
        {"+7", "7"},
        {"  42  ", "42"},
        {",5", "0.5"},
        {"007", "7"},
        {"-0,00", "0.00"},
        {"1.234", "1.234"}, // a lone separator is the decimal one
        {"2,340", "2.340", 3},
        {"2,3400", "2.34", 2},
        {"12,50", "12.50", 2},
        {"2,34", nullptr, 1, GreskaBroja::previseDecimala},
        {"1.000", nullptr, 2, GreskaBroja::previseDecimala}, // may mean a thousand
        {"2,340", nullptr, 2, GreskaBroja::previseDecimala},
        {"1,5", nullptr, 0, GreskaBroja::previseDecimala},
        {"", nullptr},
        {"abc", nullptr},
        {"2,3,4", nullptr},
        {"1.2.3", nullptr},
        {"1.23.456", nullptr},
        {"1,234,56", nullptr},
        {"1.234.56", nullptr},
        {"1.234,5.6", nullptr},
        {"1 234.567,8", nullptr},
        {"12a", nullptr},
        {"1e5", nullptr},
        {"--1", nullptr},
        {"5,", nullptr},
        {",", nullptr},
        {"-", nullptr},
        {"12 34", nullptr},
    };
    for (const Broj& s : slucajevi) {
        const CitanjeBroja procitan = procitajUneseniBroj(s.unos, {s.decimale, std::nullopt});
        if (s.tekst) {
            ASSERT_TRUE(procitan.broj) << s.unos;
            EXPECT_EQ(procitan.broj->tekst, s.tekst) << s.unos;
        } else {
            EXPECT_FALSE(procitan.broj) << s.unos << " read as " << procitan.broj->tekst;
            EXPECT_EQ(procitan.greska, s.greska) << s.unos;
        }
    }
}

TEST(UneseniBroj, ValueAndLimitDoNotDependOnTheProcessLocale) {
    for (const char* locale : {"C", "bs_BA.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        const CitanjeBroja procitan = procitajUneseniBroj("1.434,55", {2, 99999999.99});
        ASSERT_TRUE(procitan.broj) << locale;
        EXPECT_DOUBLE_EQ(procitan.broj->vrijednost, 1434.55) << locale;
        const CitanjeBroja prevelik = procitajUneseniBroj("1.000.000.000", {2, 99999999.99});
        EXPECT_FALSE(prevelik.broj) << locale;
        EXPECT_EQ(prevelik.greska, GreskaBroja::prevelik) << locale;
        EXPECT_EQ(porukaBroja(prevelik.greska, "cijena", "1.000.000.000", {2, 99999999.99}),
                  "Polje \"cijena\": broj \"1.000.000.000\" je prevelik (najviše 99999999,99).")
            << locale;
    }
    std::setlocale(LC_ALL, "C");
}

TEST(Datum, ReadsTheDatesABookkeeperTypesAndRefusesImpossibleOnes) {
    const struct {
        const char* unos;
        const char* sql; // nullptr: refused
    } slucajevi[] = {
        {"13.12.2026", "2026-12-13"},
        {"13.12.26", "2026-12-13"},
        {"1.2.2026", "2026-02-01"},
        {"1.2.26", "2026-02-01"},
        {"13.12.2026.", "2026-12-13"},
        {"13/12/26", "2026-12-13"},
        {"2026-12-13", "2026-12-13"},
        {"29.02.2028", "2028-02-29"},
        {" 05.01.2027 ", "2027-01-05"},
        {"31.02.2026", nullptr},
        {"29.02.2026", nullptr},
        {"0.0.", nullptr},
        {"00.00.0000", nullptr},
        {"32.01.2026", nullptr},
        {"13.13.2026", nullptr},
        {"13.12.202", nullptr},
        {"13.12", nullptr},
        {"", nullptr},
        {"abc", nullptr},
        {"2026-02-30", nullptr},
        {"13.12.2026.1", nullptr},
        {"-1.12.2026", nullptr},
        {"13-12-2026", nullptr},
        {"1.1.1800", nullptr},
    };
    for (const auto& s : slucajevi) {
        const std::optional<Datum> datum = Datum::izUnosa(s.unos);
        if (s.sql) {
            ASSERT_TRUE(datum) << s.unos;
            EXPECT_EQ(datum->uSql(), s.sql) << s.unos;
        } else {
            EXPECT_FALSE(datum) << s.unos << " read as " << datum->uSql();
        }
    }
}

// The columns as the server describes them: the reader takes each column's decimals and range.
TEST(UnosKolone, TypedTextBecomesTheColumnsValueOrIsRefusedWithTheFieldNamed) {
    velmora::testing::ScratchDatabase baza("unos");
    auto konekcija = baza.connect();
    konekcija->execute(
        "create table t(id int primary key, iznos decimal(10,2), cijena decimal(15,4) unsigned,"
        " kom tinyint, datum date, naziv varchar(20), d double, c double(10,2))");
    const db::ResultSet prazan = konekcija->query("select iznos, cijena, kom, datum, naziv, d, c from t");
    auto kolona = [&](const std::string& ime) {
        for (const db::Column& k : prazan.columns())
            if (k.name == ime) return k;
        throw std::runtime_error(ime);
    };
    const struct {
        const char* kolona;
        const char* unos;
        const char* vrijednost; // nullptr: refused; "NULL": null
        const char* poruka = "";
    } slucajevi[] = {
        {"iznos", "250,50", "250.50"},
        {"iznos", "1.234,56", "1234.56"},
        {"iznos", "99.999.999,99", "99999999.99"},
        {"iznos", "100.000.000", nullptr,
         "Polje \"Iznos\": broj \"100.000.000\" je prevelik (najviše 99999999,99)."},
        {"iznos", "2,345", nullptr, "Polje \"Iznos\": \"2,345\" ima previše decimala (najviše 2)."},
        {"iznos", "dvije", nullptr,
         "Polje \"Iznos\": \"dvije\" nije ispravan broj. Upišite broj kao 250,50 ili 1.234,56."},
        {"iznos", "", "NULL"},
        {"cijena", "2,3456", "2.3456"},
        {"cijena", "10.000.000.000", "10000000000"},
        {"cijena", "100.000.000.000", nullptr,
         "Polje \"Iznos\": broj \"100.000.000.000\" je prevelik (najviše 99999999999,9999)."},
        {"kom", "127", "127"},
        {"kom", "128", nullptr, "Polje \"Iznos\": broj \"128\" je prevelik (najviše 127)."},
        {"datum", "13.12.2026", "2026-12-13"},
        {"datum", "31.02.2026", nullptr,
         "Polje \"Iznos\": \"31.02.2026\" nije ispravan datum. Upišite datum kao 13.12.2026."},
        {"datum", " ", "NULL"},
        {"naziv", "1,5", "1,5"},
        {"d", "0,000001", "0.000001"},
        {"c", "99.999.999,99", "99999999.99"},
        {"c", "2,345", nullptr, "Polje \"Iznos\": \"2,345\" ima previše decimala (najviše 2)."},
        {"c", "100.000.000", nullptr,
         "Polje \"Iznos\": broj \"100.000.000\" je prevelik (najviše 99999999,99)."},
    };
    for (const auto& s : slucajevi) {
        const UnosKolone unos = procitajUnosKolone(kolona(s.kolona), "Iznos", s.unos);
        if (!s.vrijednost) {
            EXPECT_FALSE(unos.vrijednost) << s.kolona << " " << s.unos;
            EXPECT_EQ(unos.poruka, s.poruka) << s.kolona << " " << s.unos;
            continue;
        }
        ASSERT_TRUE(unos.vrijednost) << s.kolona << " " << s.unos << ": " << unos.poruka;
        EXPECT_EQ(unos.vrijednost->isNull() ? "NULL" : unos.vrijednost->asString(), s.vrijednost) << s.unos;
    }
    // What is accepted is stored as typed: the server neither clips nor rounds it.
    konekcija->execute("set session sql_mode='STRICT_ALL_TABLES'");
    konekcija->execute("insert into t(id, iznos, cijena, datum) values(1, " +
                       procitajUnosKolone(kolona("iznos"), "", "99.999.999,99").vrijednost->asString() +
                       ", " + procitajUnosKolone(kolona("cijena"), "", "2,3456").vrijednost->asString() +
                       ", '" + procitajUnosKolone(kolona("datum"), "", "13.12.2026").vrijednost->asString() +
                       "')");
    const db::ResultSet red = konekcija->query("select iznos, cijena, datum from t");
    EXPECT_EQ(prikazKolone(red.columns()[0], red.rows()[0][0]), "99999999,99");
    EXPECT_EQ(prikazKolone(red.columns()[1], red.rows()[0][1]), "2,3456");
    EXPECT_EQ(prikazKolone(red.columns()[2], red.rows()[0][2]), "13.12.2026");
    EXPECT_EQ(prikazKolone(red.columns()[2], db::Value("0000-00-00")), "");
}

// A computed amount (a line amount, a document total) checked against its column before the
// row is written: what rounds into the column fits, what the server would clip is refused
// with the field named.
TEST(IznosUKoloni, ComputedAmountsBeyondTheirColumnAreRefusedWithTheFieldNamed) {
    velmora::testing::ScratchDatabase baza("iznos");
    auto konekcija = baza.connect();
    konekcija->execute("create table t(i double(10,2), c double(12,4), u decimal(6,2) unsigned, n int(5))");
    const std::vector<db::Column> kolone = konekcija->query("select i, c, u, n from t").columns();
    const struct {
        const char* name;
        const char* kolona;
        double vrijednost;
        const char* poruka; // nullptr: it fits
    } slucajevi[] = {
        {"largest", "i", 99999999.99, nullptr},
        {"largest_negative", "i", -99999999.99, nullptr},
        {"rounds_down_into_it", "i", 99999999.994, nullptr},
        {"rounds_up_out_of_it", "i", 99999999.995,
         "Polje \"iznos\": broj \"100.000.000,00\" je prevelik (najviše 99999999,99)."},
        {"a_billion", "c", 1e9,
         "Polje \"iznos\": broj \"1.000.000.000,0000\" je prevelik (najviše 99999999,9999)."},
        {"negative_beyond", "i", -1e8,
         "Polje \"iznos\": broj \"-100.000.000,00\" je prevelik (najviše 99999999,99)."},
        {"decimal_column", "u", 9999.99, nullptr},
        {"decimal_beyond", "u", 10000, "Polje \"iznos\": broj \"10.000,00\" je prevelik (najviše 9999,99)."},
        {"whole_column", "n", 2147483647, nullptr},
        {"whole_beyond", "n", 2147483648.0,
         "Polje \"iznos\": broj \"2.147.483.648\" je prevelik (najviše 2147483647)."},
        {"not_a_number", "i", std::nan(""), "Polje \"iznos\": broj \"?\" je prevelik (najviše 99999999,99)."},
        {"unknown_column", "x", 1, "Polje \"iznos\": kolona x ne postoji."},
    };
    for (const auto& s : slucajevi) {
        const auto poruka = iznosIzvanKolone(kolone, s.kolona, "iznos", s.vrijednost);
        EXPECT_EQ(poruka.value_or("fits"), s.poruka ? s.poruka : "fits") << s.name;
    }
}

} // namespace
