/*
 * Produces the two monthly VAT record files, sales (type 2) and purchases (type 1), as
 * semicolon-separated text. Each file has a header record "1", one record "2" per document with
 * its amount columns, and a closing record "3" with the column totals and the row count.
 * napraviEvidencijePDV checks the request, builds a shared period frame and queries each book.
 * Amounts travel as whole cents parsed from the server's decimal text, so the totals are exact
 * integer sums. pisiEvidencijePDV writes both files under temporary names and renames them only
 * after both writes succeeded.
 */
#include "books/evidencije_pdv.h"

#include "books/podaci_pdv_prijave.h"
#include "core/db/connection.h"
#include "core/db/error.h"
#include "core/db/identifier.h"
#include "core/fault_point.h"
#include "documents/kif.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <stdexcept>

namespace velmora::books {

namespace {

using izrazPrijave::iznos;

// An exact decimal of the server ("-12.30") in cents.
long long centi(const db::Value& v) {
    // Parses the text rather than a double. For example, "-12.30" gives 1230, then −1230; "5.1"
    // pads to "10" and gives 510; "7" gives 700. Digits beyond two are dropped, so "1.239" gives
    // 123. The sign comes from the text, because the whole part of "-0.50" is zero.
    if (v.isNull()) return 0;
    const std::string& t = v.asString();
    const bool minus = !t.empty() && t[0] == '-';
    const auto tacka = t.find('.');
    long long cijeli = std::llabs(std::atoll(t.substr(0, tacka).c_str()));
    long long dec = 0;
    if (tacka != std::string::npos) {
        std::string d = t.substr(tacka + 1, 2);
        d.resize(2, '0');
        dec = std::atoll(d.c_str());
    }
    const long long c = cijeli * 100 + dec;
    return minus ? -c : c;
}

std::string iznosCenti(long long c) {
    char t[48];
    // Reverses centi: −1230 gives "-12.30" and 5 gives "0.05". The sign is written separately,
    // because the quotient of a value from −99 to −1 is zero and would lose it.
    std::snprintf(t, sizeof t, "%s%lld.%02lld", c < 0 ? "-" : "", std::llabs(c) / 100, std::llabs(c) % 100);
    return t;
}

std::string dvijeCifre(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d", n);
    return t;
}

std::string redniBroj(long long n) {
    char t[24];
    // Zero-pads to ten digits, e.g. 42 gives "0000000042".
    std::snprintf(t, sizeof t, "%010lld", n);
    return t;
}

// One record: the fields joined by ";" and ended by CR LF.
std::string zapis(const std::vector<std::string>& polja) {
    std::string red;
    for (std::size_t i = 0; i < polja.size(); ++i)
        red += (i ? ";" : "") + polja[i];
    return red + "\r\n";
}

// The rows of a result by column name, the names looked up once.
class Redovi {
  public:
    explicit Redovi(const db::ResultSet& r) : r_(r) {}
    std::size_t size() const { return r_.size(); }
    // Each column index is cached by name on first use. A missing column raises DbError instead of
    // reading a wrong cell. Callers keep `i` below size().
    const db::Value& at(std::size_t i, const char* kolona) {
        auto it = indeksi_.find(kolona);
        if (it == indeksi_.end()) {
            const int indeks = r_.columnIndex(kolona);
            if (indeks < 0) throw db::DbError(0, std::string("Nema kolone ") + kolona + ".");
            it = indeksi_.emplace(kolona, indeks).first;
        }
        return r_.rows()[i][static_cast<std::size_t>(it->second)];
    }

  private:
    // Holds only a reference, so the ResultSet must outlive this object, as the locals in isporuke
    // and nabavke do.
    const db::ResultSet& r_;
    std::map<std::string, int, std::less<>> indeksi_;
};

std::string tekst(Redovi& r, std::size_t i, const char* kolona) {
    const db::Value& v = r.at(i, kolona);
    // A NULL becomes an empty field, and other text is cleaned by tekstEvidencije.
    return v.isNull() ? std::string() : tekstEvidencije(v.asString());
}

// The amount columns of a file: their values for one row, summed into the totals.
struct Iznosi {
    explicit Iznosi(std::size_t n) : ukupno(n, 0) {}
    std::vector<long long> ukupno;
    // A row's values must come in the same column order as `ukupno`. Each value is appended as a
    // field and added to its running total.
    void dodaj(std::vector<std::string>& polja, const std::vector<long long>& red) {
        for (std::size_t k = 0; k < red.size(); ++k) {
            ukupno[k] += red[k];
            polja.push_back(iznosCenti(red[k]));
        }
    }
    std::string zapisUkupno(std::size_t redova) const {
        // For example, two rows of 10.00 and −2.50 in one column give the field "7.50", followed
        // by the row count "2".
        std::vector<std::string> polja = {"3"};
        for (long long c : ukupno)
            polja.push_back(iznosCenti(c));
        polja.push_back(std::to_string(redova));
        return zapis(polja);
    }
};

struct Okvir {
    std::string period; // YYMM
    std::string godina, mjesec;
    std::string partneri;
};

// Record "1" holds the PDV number, the YYMM period, the file type, the two-digit file number, and
// the creation date and time.
std::string zaglavlje(const ZahtjevEvidencija& z, const Okvir& o, int tip) {
    return zapis({"1", z.pdvBroj, o.period, std::to_string(tip), dvijeCifre(z.brojFajla), z.datumIzrade,
                  z.vrijemeIzrade});
}

std::string imeFajla(const ZahtjevEvidencija& z, const Okvir& o, int tip) {
    // For example, PDV number 123456789012, period 2403, type 2 and file 1 give
    // "123456789012_2403_2_01.csv".
    return z.pdvBroj + "_" + o.period + "_" + std::to_string(tip) + "_" + dvijeCifre(z.brojFajla) + ".csv";
}

long long prviBroj(db::Connection& k, const std::string& upitBroja) {
    // Numbering continues through the year: the count of earlier months' documents plus one, so 37
    // earlier rows make this month start at 38.
    return k.query(upitBroja).at(0, "n").asInt() + 1;
}

FajlEvidencije isporuke(db::Connection& k, const ZahtjevEvidencija& z, const Okvir& o,
                        const std::string& vrste) {
    using namespace izrazPrijave;
    // The same filter serves both the month's rows ("=") and the count of earlier rows ("<"), so
    // both use the same kinds, year and partner join.
    const std::string kif = " from dokument d left join " + o.partneri +
                            " p on d.partnerid=p.id where d.vdokid in " + vrste +
                            " and YEAR(d.datum)=" + o.godina + " and " + documents::mjesecKIFa("d");
    const db::ResultSet rezultat = k.query(
        "select d.extbrojdok, d.datum, d.kif_tip, p.naziv, p.mjesto, p.porbroj, p.identbroj, p.oblast, " +
        iznos("d.uiznos") + " as ukupno, " + osnovicaKIFa() + " as osnovica, " + porezKIFa() + " as porez" +
        kif + "=" + o.mjesec + " order by d.kif_rbr, d.id");
    Redovi r(rezultat);
    long long rbr = prviBroj(k, "select count(*) as n" + kif + "<" + o.mjesec);

    FajlEvidencije f{imeFajla(z, o, 2), zaglavlje(z, o, 2), r.size()};
    Iznosi iznosi(11);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::string tip = r.at(i, "kif_tip").asString(), oblast = r.at(i, "oblast").asString();
        const long long osnovica = centi(r.at(i, "osnovica")), porez = centi(r.at(i, "porez"));
        // `reg` covers registered buyers and supplies exempt with deduction; `nereg` covers only
        // unregistered buyers.
        const bool reg = tip == "regPDV" || tip == "oslobSaPravomOdbitka", nereg = tip == "neregPDV";
        // The kind code is 02 for interna, 04 for izvoz, 01 for regPDV and neregPDV, and 05 for
        // every other kif_tip.
        const char* vrsta = tip == "interna"                       ? "02"
                            : tip == "izvoz"                       ? "04"
                            : tip == "regPDV" || tip == "neregPDV" ? "01"
                                                                   : "05";
        std::vector<std::string> polja = {"2",
                                          o.period,
                                          redniBroj(rbr++),
                                          vrsta,
                                          tekst(r, i, "extbrojdok"),
                                          tekst(r, i, "datum"),
                                          tekst(r, i, "naziv"),
                                          tekst(r, i, "mjesto"),
                                          tekst(r, i, "porbroj"),
                                          tekst(r, i, "identbroj")};
        // There are eleven columns in order: total; base for internal, export and exempt without
        // deduction; registered base and tax; unregistered base and tax; then the unregistered tax
        // by area FBiH, RS and DB. An internal supply's tax also goes to the unregistered tax
        // column.
        iznosi.dodaj(polja, {centi(r.at(i, "ukupno")), tip == "interna" ? osnovica : 0,
                             tip == "izvoz" ? osnovica : 0, tip == "oslobBezPravaOdbitka" ? osnovica : 0,
                             reg ? osnovica : 0, reg ? porez : 0, nereg ? osnovica : 0,
                             nereg || tip == "interna" ? porez : 0, nereg && oblast == "FBiH" ? porez : 0,
                             nereg && oblast == "RS" ? porez : 0, nereg && oblast == "DB" ? porez : 0});
        f.sadrzaj += zapis(polja);
    }
    f.sadrzaj += iznosi.zapisUkupno(r.size());
    return f;
}

FajlEvidencije nabavke(db::Connection& k, const ZahtjevEvidencija& z, const Okvir& o) {
    using namespace izrazPrijave;
    const std::string partner = " left join " + o.partneri + " p on p.id=";
    const std::string dobavljac = "p.naziv, p.mjesto, p.porbroj, p.identbroj, p.oblast, ";
    // Domestic rows need a non-empty dob_kuf, while the import book has no such test. The month
    // comparison is appended later.
    const std::string domaci =
        "from kuf k" + partner + "k.partnerid where k.dob_kuf<>'' and k.godina=" + o.godina + " and k.mjesec";
    const std::string uvoz =
        "from ukuf u" + partner + "u.partnerid where u.godina=" + o.godina + " and u.mjesec";
    // Both books are merged and ordered by rbr. The import half supplies its columns by position,
    // with '04' as its kind and 0 as its fee. For domestic rows, 'u PDV' gives 01, 'van PDV' gives
    // 02 and anything else gives 03; the deductible tax counts only for 'u PDV'.
    const db::ResultSet rezultat = k.query(
        "select k.rbr, if(k.dob_kuf='u PDV','01',if(k.dob_kuf='van PDV','02','03')) as vrsta, k.brfakture, "
        "k.dfakture, k.dprijema, " +
        dobavljac + iznos("k.fiznosbezp") + " as osnovica, " + iznos("k.fiznossap") + " as ukupno, " +
        iznos("k.pnaknada") + " as naknada, " + iznos("k.ulporez") + " as porez, if(k.dob_kuf='u PDV'," +
        iznos("k.ulpodbitni") + ",0) as odbitni, " + iznos("k.ulpneodbit") + " as neodbitni " + domaci + "=" +
        o.mjesec + " union all select u.rbr, '04', u.brfakture, u.dfakture, u.dprijema, " + dobavljac +
        osnovicaUvoza() + ", " + iznos("u.fiznossap") + ", 0, " + iznos("u.ulporez") + ", " +
        odbitniPorezUvoza() + ", " + iznos("u.ulp_neodb") + " " + uvoz + "=" + o.mjesec + " order by rbr");
    Redovi r(rezultat);
    // The starting number adds both books' earlier months, matching the merged numbering.
    long long rbr = k.query("select (select count(*) " + domaci + "<" + o.mjesec + ")+(select count(*) " +
                            uvoz + "<" + o.mjesec + ") as n")
                        .at(0, "n")
                        .asInt() +
                    1;

    FajlEvidencije f{imeFajla(z, o, 1), zaglavlje(z, o, 1), r.size()};
    Iznosi iznosi(9);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::string oblast = r.at(i, "oblast").asString();
        const long long neodbitni = centi(r.at(i, "neodbitni"));
        std::vector<std::string> polja = {"2",
                                          o.period,
                                          redniBroj(rbr++),
                                          r.at(i, "vrsta").asString(),
                                          tekst(r, i, "brfakture"),
                                          tekst(r, i, "dfakture"),
                                          tekst(r, i, "dprijema"),
                                          tekst(r, i, "naziv"),
                                          tekst(r, i, "mjesto"),
                                          tekst(r, i, "porbroj"),
                                          tekst(r, i, "identbroj")};
        // There are nine columns: base, total, fee, tax, deductible, non-deductible, then the
        // non-deductible amount split by area FBiH, RS and DB. A partner with another or no area
        // adds only to the sixth column.
        iznosi.dodaj(polja, {centi(r.at(i, "osnovica")), centi(r.at(i, "ukupno")), centi(r.at(i, "naknada")),
                             centi(r.at(i, "porez")), centi(r.at(i, "odbitni")), neodbitni,
                             oblast == "FBiH" ? neodbitni : 0, oblast == "RS" ? neodbitni : 0,
                             oblast == "DB" ? neodbitni : 0});
        f.sadrzaj += zapis(polja);
    }
    f.sadrzaj += iznosi.zapisUkupno(r.size());
    return f;
}

} // namespace

// Truncates to 100 characters, counted as UTF-8 code points. Continuation bytes (10xxxxxx) are not
// counted, so a multi-byte letter is kept whole. ';', CR and LF become spaces, so a field cannot
// split a record.
std::string tekstEvidencije(const std::string& ulaz) {
    std::string t;
    std::size_t znakova = 0;
    for (std::size_t i = 0; i < ulaz.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(ulaz[i]);
        const bool nastavak = (c & 0xC0) == 0x80;
        if (!nastavak && znakova++ == 100) break;
        t += c == ';' || c == '\r' || c == '\n' ? ' ' : static_cast<char>(c);
    }
    return t;
}

EvidencijePDV napraviEvidencijePDV(db::Connection& konekcija, const ZahtjevEvidencija& z) {
    // Checks the request before any query: the PDV number needs exactly 12 digits, the month 1 to
    // 12, and the file number 1 to 99 (it is printed with two digits).
    static const std::regex pdvBroj("[0-9]{12}");
    if (!std::regex_match(z.pdvBroj, pdvBroj))
        throw db::DbError(0,
                          "PDV broj firme (porBroj) mora imati tačno 12 cifara, a ne \"" + z.pdvBroj + "\".");
    if (z.mjesec < 1 || z.mjesec > 12)
        throw db::DbError(0, "Mjesec mora biti broj od 1 do 12, a ne " + std::to_string(z.mjesec) + ".");
    if (z.brojFajla < 1 || z.brojFajla > 99) throw db::DbError(0, "Broj fajla mora biti od 1 do 99.");
    // The KIF kinds are checked as the return checks them.
    const std::string vrste = provjereneVrsteKIFa(z.sVDKIF);
    Okvir o;
    // For example, 2024 and 3 give "2403".
    o.period = dvijeCifre(z.godina % 100) + dvijeCifre(z.mjesec);
    o.godina = std::to_string(z.godina);
    o.mjesec = std::to_string(z.mjesec);
    // The partner table name is checked because it is pasted into the SQL of both files.
    o.partneri = db::checkedQualifiedIdentifier(z.tabelaPartnera);
    return {isporuke(konekcija, z, o, vrste), nabavke(konekcija, z, o)};
}

std::vector<std::filesystem::path> pisiEvidencijePDV(const EvidencijePDV& e,
                                                     const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The folder must already exist; it is not created.
    if (!fs::is_directory(folder, ec))
        throw std::runtime_error("Folder \"" + folder.string() + "\" ne postoji.");
    std::vector<fs::path> putanje;
    for (const FajlEvidencije* f : {&e.isporuke, &e.nabavke}) {
        const fs::path privremeni = folder / (f->ime + ".tmp");
        // Binary mode keeps the CR LF endings exactly as built.
        std::ofstream izlaz(privremeni, std::ios::binary | std::ios::trunc);
        izlaz << f->sadrzaj;
        izlaz.close();
        // The stream state after close reports both write and close failures. Throwing here
        // happens before any rename, so no final file is created.
        if (!izlaz) throw std::runtime_error("Fajl \"" + privremeni.string() + "\" se ne može upisati.");
        putanje.push_back(folder / f->ime);
    }
    faultPoint("evidencije_pdv_prije_preimenovanja");
    for (const fs::path& p : putanje) {
        // Each temporary gets its final name. If the second rename fails, the first file is
        // already in place.
        fs::rename(fs::path(p).concat(".tmp"), p, ec);
        if (ec) throw std::runtime_error("Fajl \"" + p.string() + "\" se ne može snimiti: " + ec.message());
    }
    return putanje;
}

} // namespace velmora::books
