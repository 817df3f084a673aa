/*
 * Computes every field of the month's VAT return and its supplement in a single SQL statement. The
 * statement cross-joins three single-row aggregates: KIF documents, domestic KUF rows and import
 * KUF rows. Each Zbir becomes a "sum(if(...))" column named like its field. The row that comes
 * back is matched to the fields by name through polja(), rounded to the period's decimals, and k61
 * and k71 are derived from it. The izrazPrijave amount expressions are public so that the
 * e-records files sum the same amounts.
 */
#include "books/podaci_pdv_prijave.h"

#include "core/data_module.h"
#include "core/db/connection.h"
#include "core/db/error.h"
#include "core/db/identifier.h"
#include "core/format_broja.h"
#include "core/money.h"
#include "documents/kif.h"

#include <regex>
#include <stdexcept>

namespace velmora::books {

// The table is built once, on the first call. polje and generisiPodatke look fields up in it by
// name.
const std::vector<PodaciPDVprijave::Polje>& PodaciPDVprijave::polja() {
    using P = PodaciPDVprijave;
    static const std::vector<Polje> svi = {
        {"k11", &P::k11},     {"k12", &P::k12},     {"k13", &P::k13},     {"k21", &P::k21},
        {"k22", &P::k22},     {"k23", &P::k23},     {"k32", &P::k32},     {"k33", &P::k33},
        {"k34", &P::k34},     {"k41", &P::k41},     {"k42", &P::k42},     {"k43", &P::k43},
        {"k51", &P::k51},     {"k61", &P::k61},     {"k71", &P::k71},     {"k11_1", &P::k11_1},
        {"k11_2", &P::k11_2}, {"k11_3", &P::k11_3}, {"k11_4", &P::k11_4}, {"k11_5", &P::k11_5},
        {"k11_6", &P::k11_6}, {"k11_8", &P::k11_8}, {"k11_9", &P::k11_9}, {"k51_6", &P::k51_6},
        {"k51_7", &P::k51_7}, {"k51_8", &P::k51_8}, {"k51_9", &P::k51_9}, {"k13_10", &P::k13_10},
        {"k21_1", &P::k21_1}, {"k21_2", &P::k21_2}, {"k21_3", &P::k21_3}, {"k21_5", &P::k21_5},
        {"k21_6", &P::k21_6}, {"k21_8", &P::k21_8}, {"k22_4", &P::k22_4}, {"k41_2", &P::k41_2},
        {"k41_3", &P::k41_3}, {"k41_5", &P::k41_5}, {"k41_6", &P::k41_6}, {"k41_7", &P::k41_7},
        {"k41_8", &P::k41_8}, {"k41_9", &P::k41_9}, {"k42_4", &P::k42_4}};
    return svi;
}

PoljePrijave PodaciPDVprijave::polje(const std::string& ime) const {
    for (const Polje& p : polja())
        if (ime == p.ime) return this->*p.clan;
    throw std::out_of_range("Nepoznato polje PDV prijave: " + ime);
}

namespace izrazPrijave {
std::string iznos(const std::string& kolona) {
    // A null amount becomes 0, and the decimal cast keeps exact cents. A null column gives 0.00.
    return "cast(ifnull(" + kolona + ",0) as decimal(15,2))";
}
std::string osnovicaKIFa() {
    return "(" + iznos("d.uiznos") + "-" + iznos("d.uporez") + ")";
}
std::string porezKIFa() {
    return iznos("d.uporez");
}
std::string odbitniPorezUvoza() {
    // For example 100 + 20 - 150 gives -30, which is raised to 0.
    return "greatest(" + iznos("u.ulp_d") + "+" + iznos("u.ulp_u") + "-" + iznos("u.ulp_neodb") + ",0)";
}
std::string osnovicaUvoza() {
    return "(" + iznos("u.fiznossap") + "-" + iznos("u.ulporez") + ")";
}
} // namespace izrazPrijave

int decimalePDVprijave(const std::string& vrijednost) {
    // Only the exact texts are accepted, so "01" or " 1" are refused. The digit character becomes
    // its number.
    if (vrijednost == "0" || vrijednost == "1" || vrijednost == "2") return vrijednost[0] - '0';
    throw db::DbError(0,
                      "Parametar zaok_dPdv mora biti broj decimala 0, 1 ili 2, a ne \"" + vrijednost + "\".");
}

PeriodPDVprijave periodPDVprijave(TDataModule1& firma, const std::string& sVDKIF, int mjesec) {
    PeriodPDVprijave period;
    period.godina = firma.godina;
    period.mjesec = mjesec;
    period.sVDKIF = sVDKIF;
    period.tabelaPartnera = firma.izvorTabele("partner");
    // A company without the parameter rounds to whole units.
    period.decimale = decimalePDVprijave(firma.sgetParam("zaok_dPdv", "0"));
    return period;
}

namespace {

// One field of the computation: the sum over its part's rows of `izraz` where `uslov` holds.
struct Zbir {
    const char* ime;
    std::string uslov;
    std::string izraz;
};

// k11, k51 and the per-row supplement sums use the same selection of document kinds, so the row
// sums add up within their total.
const std::string oporeziviKIF = "d.kif_tip in ('regPDV','neregPDV','interna','oslobSaPravomOdbitka')";

// For example dpdv("d", 6) gives "d.dpdv=6".
std::string dpdv(const char* alias, int red) {
    return std::string(alias) + ".dpdv=" + std::to_string(red);
}

std::vector<Zbir> zbiroviKIFa() {
    using namespace izrazPrijave;
    std::vector<Zbir> z = {
        {"k11", oporeziviKIF, osnovicaKIFa()},
        {"k12", "d.kif_tip='izvoz'", osnovicaKIFa()},
        {"k13", "d.kif_tip='oslobBezPravaOdbitka'", osnovicaKIFa()},
        {"k32", "d.kif_tip='neregPDV' and p.oblast='FBiH'", porezKIFa()},
        {"k33", "d.kif_tip='neregPDV' and p.oblast='RS'", porezKIFa()},
        {"k34", "d.kif_tip='neregPDV' and p.oblast='DB'", porezKIFa()},
        {"k51", oporeziviKIF, porezKIFa()},
        {"k13_10", "d.dpdv=10 and d.kif_tip='oslobBezPravaOdbitka'", porezKIFa()},
    };
    // The empty name at row 7 skips that row; there is no k11_7 field.
    static const char* osnovice[] = {"k11_1", "k11_2", "k11_3", "k11_4", "k11_5",
                                     "k11_6", "",      "k11_8", "k11_9"};
    for (int red = 1; red <= 9; ++red)
        if (*osnovice[red - 1])
            z.push_back({osnovice[red - 1], oporeziviKIF + " and " + dpdv("d", red), osnovicaKIFa()});
    static const char* porezi[] = {"k51_6", "k51_7", "k51_8", "k51_9"};
    for (int red = 6; red <= 9; ++red)
        z.push_back({porezi[red - 6], oporeziviKIF + " and " + dpdv("d", red), porezKIFa()});
    return z;
}

std::vector<Zbir> zbiroviKUFa() {
    using izrazPrijave::iznos;
    const std::string domaca = "k.dob_kuf in ('u PDV','van PDV')";
    const std::string uPDV = "k.dob_kuf='u PDV'";
    std::vector<Zbir> z = {
        {"k21", domaca, iznos("k.fiznosbezp")},
        {"k23", "k.dob_kuf='poljoprivreda'", iznos("k.fiznosbezp")},
        {"k41", uPDV, iznos("k.ulpodbitni")},
        {"k43", "1", iznos("k.pnaknada")},
    };
    // k21 and its rows cover both "u PDV" and "van PDV" suppliers, but k41 and its rows cover only
    // "u PDV". Rows 4, 7 and 9 have no k21 sum.
    for (auto [ime, red] :
         {std::pair{"k21_1", 1}, {"k21_2", 2}, {"k21_3", 3}, {"k21_5", 5}, {"k21_6", 6}, {"k21_8", 8}})
        z.push_back({ime, domaca + " and " + dpdv("k", red), iznos("k.fiznosbezp")});
    for (auto [ime, red] : {std::pair{"k41_2", 2},
                            {"k41_3", 3},
                            {"k41_5", 5},
                            {"k41_6", 6},
                            {"k41_7", 7},
                            {"k41_8", 8},
                            {"k41_9", 9}})
        z.push_back({ime, uPDV + " and " + dpdv("k", red), iznos("k.ulpodbitni")});
    return z;
}

std::vector<Zbir> zbiroviUvoza() {
    using namespace izrazPrijave;
    // The condition "1" sums every import row of the month.
    return {
        {"k22", "1", osnovicaUvoza()},
        {"k42", "1", odbitniPorezUvoza()},
        {"k22_4", "u.dpdv=4", osnovicaUvoza()},
        {"k42_4", "u.dpdv=4", odbitniPorezUvoza()},
    };
}

// Each column begins with ", " so it can follow "count(*)". A sum over no rows is NULL, which
// later becomes an empty field.
std::string kolone(const std::vector<Zbir>& zbirovi) {
    std::string tekst;
    for (const Zbir& z : zbirovi)
        tekst += ", sum(if(" + z.uslov + "," + z.izraz + ",0)) as " + z.ime;
    return tekst;
}

// A NULL sum stays an empty field instead of 0.
PoljePrijave zaokruzeno(const db::Value& v, int decimale) {
    if (v.isNull()) return std::nullopt;
    // The server writes the sum with a decimal point, whatever the process locale.
    const auto broj = procitajBrojSTackom(v.asString());
    if (!broj) throw db::DbError(0, "Zbir PDV prijave nije broj: \"" + v.asString() + "\".");
    return zaokruzi(*broj, decimale);
}

} // namespace

std::string provjereneVrsteKIFa(const std::string& sVDKIF) {
    // Only parentheses, digits, commas and spaces pass into the SQL. "()" is turned into "(null)",
    // because "in ()" is not valid SQL and "in (null)" matches no row.
    static const std::regex oblik(R"(\(\s*(\d+\s*(,\s*\d+\s*)*)?\))");
    if (!std::regex_match(sVDKIF, oblik))
        throw db::DbError(0, "Vrste dokumenata KIF-a nisu lista brojeva: \"" + sVDKIF + "\".");
    return sVDKIF.find_first_of("0123456789") == std::string::npos ? "(null)" : sVDKIF;
}

PodaciPDVprijave generisiPodatke(db::Connection& konekcija, const PeriodPDVprijave& period) {
    // Both ranges are checked before any SQL is built.
    if (period.mjesec < 1 || period.mjesec > 12)
        throw db::DbError(0, "Mjesec mora biti broj od 1 do 12, a ne " + std::to_string(period.mjesec) + ".");
    if (period.decimale < 0 || period.decimale > 2)
        throw db::DbError(0, "Broj decimala PDV prijave mora biti 0, 1 ili 2.");
    const std::string godina = std::to_string(period.godina), mjesec = std::to_string(period.mjesec);
    // Each subquery aggregates without grouping, so each returns exactly one row even for an empty
    // month. The left join keeps documents that have no partner; for those p.oblast is null, so
    // the area sums k32 to k34 skip them. Domestic rows with an empty dob_kuf are left out.
    const std::string sql =
        "select * from (select count(*) as n_kif" + kolone(zbiroviKIFa()) + " from dokument d left join " +
        db::checkedQualifiedIdentifier(period.tabelaPartnera) + " p on d.partnerid=p.id where d.vdokid in " +
        provjereneVrsteKIFa(period.sVDKIF) + " and YEAR(d.datum)=" + godina + " and " +
        documents::mjesecKIFa("d") + "=" + mjesec + ") s cross join (select count(*) as n_kuf" +
        kolone(zbiroviKUFa()) + " from kuf k where k.dob_kuf<>'' and k.godina=" + godina +
        " and k.mjesec=" + mjesec + ") n cross join (select count(*) as n_uvoz" + kolone(zbiroviUvoza()) +
        " from ukuf u where u.godina=" + godina + " and u.mjesec=" + mjesec + ") u";
    const db::ResultSet r = konekcija.query(sql);
    if (r.size() != 1) throw db::DbError(0, "Obračun PDV prijave nije vratio jedan red.");

    PodaciPDVprijave podaci;
    // Fields are filled by matching names. A sum whose name has no field is ignored, and a field
    // with no sum stays empty.
    for (const auto& zbirovi : {zbiroviKIFa(), zbiroviKUFa(), zbiroviUvoza()})
        for (const Zbir& z : zbirovi)
            for (const auto& p : PodaciPDVprijave::polja())
                if (z.ime == std::string(p.ime)) podaci.*p.clan = zaokruzeno(r.at(0, z.ime), period.decimale);
    auto nula = [](const PoljePrijave& v) { return v.value_or(0.0); };
    // An empty field counts as 0 here. For example k41 10.50, an empty k42 and k43 2.00 give k61
    // 12.50. If k51 is 8.00, k71 is then -4.50.
    podaci.k61 = zaokruzi(nula(podaci.k41) + nula(podaci.k42) + nula(podaci.k43), period.decimale);
    podaci.k71 = zaokruzi(nula(podaci.k51) - nula(podaci.k61), period.decimale);
    // A sum rounded to nothing from below is 0, not -0.
    for (const auto& p : PodaciPDVprijave::polja())
        if (podaci.*p.clan == 0.0) podaci.*p.clan = 0.0;
    return podaci;
}

} // namespace velmora::books
