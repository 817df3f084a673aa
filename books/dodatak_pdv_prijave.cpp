/*
 * Builds the supplement to the VAT return. Free functions fill the header boxes from company
 * parameters, copy the computed return fields into the amount boxes, build the stock-account
 * breakdown in a temporary table on the working connection, and turn all boxes into report keys.
 * TFdPdv joins these into a two-state form. Its constructor fills the header. ColorBitBtn3Click
 * computes the return and the breakdown, then moves to the generated state. The print and workbook
 * routines read `polja` as it stands. The breakdown in `finspec` is built once per generation and
 * reused by specifikacijaKontaZalihe, which recomputes the stock value from the marked rows.
 */
#include "books/dodatak_pdv_prijave.h"

#include "books/excel_dodatka.h"
#include "books/stampa_pdv_prijave.h"
#include "books/uslov_konta_zalihe.h"
#include "catalogue/brzi_pregled.h"
#include "core/bosnian_number.h"
#include "core/data_module.h"
#include "core/db/connection.h"
#include "core/db/data_set.h"
#include "core/db/error.h"
#include "core/db/identifier.h"
#include "core/money.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"

#include <cstdio>
#include <sstream>

namespace velmora::books {

namespace {

// Uses the Gregorian rule: February of 2024 and 2000 gives 29, and February of 1900 gives 28 (1900
// is divisible by 100 but not by 400). `mjesec` must be 1 to 12, because it indexes the table
// directly.
int danaUMjesecu(int godina, int mjesec) {
    static const int dana[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool prestupna = (godina % 4 == 0 && godina % 100 != 0) || godina % 400 == 0;
    return mjesec == 2 && prestupna ? 29 : dana[mjesec - 1];
}

// Formats as zero-padded dd.mm.yyyy, e.g. 5, 3, 2024 gives "05.03.2024". kljuceviDodatka later
// slices the string at these fixed positions.
std::string dan(int d, int m, int g) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d.%02d.%04d", d, m, g);
    return t;
}

// An absent field is printed as zero with two decimals through napisiBroj.
std::string iznos(const PoljePrijave& v) {
    return napisiBroj(v.value_or(0.0), 2);
}

// The words of the line with postal code, town and country after the postal code.
std::string mjestoIzAdrese(const std::string& ostatak) {
    std::istringstream in(ostatak);
    std::string rijec, mjesto;
    bool prva = true;
    while (in >> rijec) {
        // Only the first word is tested. If it is all digits, it is taken as the postal code and
        // skipped, so "71000 Sarajevo BiH" gives "Sarajevo BiH". A first word that is not numeric
        // is kept.
        if (prva && rijec.find_first_not_of("0123456789") == std::string::npos) {
            prva = false;
            continue;
        }
        prva = false;
        mjesto += (mjesto.empty() ? "" : " ") + rijec;
    }
    return mjesto;
}

// Right-aligned in 13 characters: padded on the left, or its last 13 characters.
std::string desno13(const std::string& t) {
    // For example, an 8-character amount gets 5 leading spaces. A text longer than 13 characters
    // keeps its rightmost 13, losing the leading ones.
    if (t.size() >= 13) return t.substr(t.size() - 13);
    return std::string(13 - t.size(), ' ') + t;
}

// Which supplement rows have an amount and a VAT column.
constexpr bool isporukaImaIznos(int r) {
    // Supply rows are numbered from 1. Rows 7 and 10 have no amount box, and only rows 6 to 10
    // have a VAT box. These tests mirror the nullptr slots in upisiIznoseDodatka's tables, so
    // kljuceviDodatka emits a key only for a filled column.
    return r != 7 && r != 10;
}
constexpr bool isporukaImaPDV(int r) {
    return r >= 6;
}
// Procurement rows 7 and 9 have no amount box, and rows 2 to 9 have a VAT box.
constexpr bool nabavkaImaIznos(int r) {
    return r != 7 && r != 9;
}
constexpr bool nabavkaImaPDV(int r) {
    return r >= 2;
}

} // namespace

void postaviPeriodDodatka(PoljaDodatka& polja, int godina, int mjesec) {
    polja.periodOd = dan(1, mjesec, godina);
    polja.periodDo = dan(danaUMjesecu(godina, mjesec), mjesec, godina);
}

// The ID falls back to the PDV number when JIB_JMB is empty. The address gets a separating space
// only when both parts are present. The date is rebuilt from the yyyy-mm-dd positions only when
// `danas` has at least 10 characters; otherwise `datum` keeps its default.
PoljaDodatka zaglavljeDodatka(TDataModule1& firma, const std::string& nazivFirme, int godina, int mjesec,
                              const std::string& danas, Prompt& prompt) {
    PoljaDodatka p;
    p.naziv = nazivFirme;
    p.idBroj = firma.getParam("JIB_JMB");
    if (p.idBroj.empty()) p.idBroj = firma.getParam("porBroj");
    const std::string ulica = firma.getParam("ulica"), ostatak = firma.getParam("ostatakAdrese");
    upozoriNaAdresu(ulica, ostatak, prompt);
    p.adresa = ulica + (ulica.empty() || ostatak.empty() ? "" : " ") + ostatak;
    p.telefon = firma.getParam("telefonFirme");
    p.djelatnost = firma.getParam("vrstaDjelatnosti");
    p.preteznaDjelatnost = firma.getParam("preteznaDjelatnost");
    postaviPeriodDodatka(p, godina, mjesec);
    p.mjesto = mjestoIzAdrese(ostatak);
    if (danas.size() >= 10)
        p.datum = danas.substr(8, 2) + "." + danas.substr(5, 2) + "." + danas.substr(0, 4);
    p.odgovornoLice = firma.getParam("firma_direktor");
    return p;
}

void upisiIznoseDodatka(PoljaDodatka& p, const PodaciPDVprijave& d) {
    // Index r-1 holds row r, and a null pointer leaves that row's box empty. Procurement row 4
    // takes k22_4 and k42_4, while the other rows use the k21_ and k41_ fields.
    const PoljePrijave* isporukeIznos[] = {&d.k11_1, &d.k11_2, &d.k11_3, &d.k11_4, &d.k11_5,
                                           &d.k11_6, nullptr,  &d.k11_8, &d.k11_9, nullptr};
    const PoljePrijave* isporukePDV[] = {nullptr,  nullptr,  nullptr,  nullptr,  nullptr,
                                         &d.k51_6, &d.k51_7, &d.k51_8, &d.k51_9, &d.k13_10};
    const PoljePrijave* nabavkeIznos[] = {&d.k21_1, &d.k21_2, &d.k21_3, &d.k22_4, &d.k21_5,
                                          &d.k21_6, nullptr,  &d.k21_8, nullptr};
    const PoljePrijave* nabavkePDV[] = {nullptr,  &d.k41_2, &d.k41_3, &d.k42_4, &d.k41_5,
                                        &d.k41_6, &d.k41_7, &d.k41_8, &d.k41_9};
    for (int r = 1; r <= 10; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        p.isporuka(r).iznos = isporukeIznos[i] ? iznos(*isporukeIznos[i]) : "";
        p.isporuka(r).pdv = isporukePDV[i] ? iznos(*isporukePDV[i]) : "";
    }
    for (int r = 1; r <= 9; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        p.nabavka(r).iznos = nabavkeIznos[i] ? iznos(*nabavkeIznos[i]) : "";
        p.nabavka(r).pdv = nabavkePDV[i] ? iznos(*nabavkePDV[i]) : "";
    }
}

void pripremiSpecifikacijuKonta(db::Connection& radna, TDataModule1& firma, int godina, int mjesec) {
    // Database and table names are checked as identifiers before being pasted into SQL. The konto
    // table defaults to the ledger database's `konto`.
    const std::string fin = db::checkedIdentifier(firma.dbFin);
    const std::string konto = db::checkedQualifiedIdentifier(
        firma.kontoTabela.empty() ? firma.dbFin + ".konto" : firma.kontoTabela);
    // The working database is another one: the company's own partner table is named with its
    // database.
    std::string partner = firma.izvorTabele("partner");
    // An unqualified name gets the company database as its prefix, e.g. "partner" becomes `dbPr` +
    // ".partner", because the queries run on the working database.
    if (partner.find('.') == std::string::npos) partner = firma.dbPr + "." + partner;
    partner = db::checkedQualifiedIdentifier(partner);
    // The range runs from 1 January to the month's last day, so the balance is cumulative for the
    // year. For example, 2024 and 2 give 2024.01.01 to 2024.02.29.
    char d1[16], d2[16];
    std::snprintf(d1, sizeof d1, "%04d.01.01", godina);
    std::snprintf(d2, sizeof d2, "%04d.%02d.%02d", godina, mjesec, danaUMjesecu(godina, mjesec));
    // The returned condition is appended after the date test to keep only the stock accounts on
    // S.kontoid. The second argument is the value passed to sgetParam as the default.
    const std::string uslov = uslovKontaZalihe(
        firma.sgetParam("uslovZaKontaZalihe", podrazumijevanaKontaZalihe), "S.kontoid", radna);
    // Dropping the table first makes regeneration repeatable on the same connection. The table is
    // temporary, so it exists only in `radna`'s session.
    radna.execute("drop temporary table if exists finspec");
    radna.execute(
        "create temporary table finspec (kontoid char(9), knaz char(50), pid2 char(10), pnaz char(50), "
        "sdug double(9,2), spot double(9,2), izabran char(2), id int primary key auto_increment)");
    const std::string saldo = "sum(S.duguje-S.potrazuje)";
    // Inserts one row per account and partner. A positive balance goes to sdug, and a negative one
    // goes to spot as a positive number; a zero balance leaves both null. For example, debit 500
    // and credit 200 give sdug 300, while debit 100 and credit 400 give spot 300. Every row starts
    // marked 'DA'.
    radna.execute("insert into finspec(kontoid,knaz,pid2,pnaz,sdug,spot,izabran) select S.kontoid, "
                  "left(max(K.naziv),50), left(max(P.id2),10), left(max(P.naziv),50), if(" +
                  saldo + ">0," + saldo + ",null), if(" + saldo + "<0,-" + saldo + ",null), 'DA' from " +
                  fin + ".konnal S join " + fin + ".nalog N on N.id=S.nalogid left join " + konto +
                  " K on K.id=S.kontoid left join " + partner +
                  " P on P.id=S.partnerid where S.datum between '" + d1 + "' and '" + d2 + "' " + uslov +
                  " group by S.kontoid, S.partnerid order by S.kontoid, max(P.naziv)");
}

double vrijednostZaliha(db::Connection& radna, int decimale) {
    const db::ResultSet r = radna.query("select sum(ifnull(sdug,0)-ifnull(spot,0)) as z from finspec "
                                        "where izabran='DA'");
    // Only rows still marked 'DA' count, and a null sum (no chosen rows) gives 0. For example, one
    // row with sdug 300 and one with spot 100 give 200.
    return zaokruzi(r.empty() || r.at(0, "z").isNull() ? 0.0 : r.at(0, "z").asDouble(), decimale);
}

std::vector<std::pair<std::string, std::string>> kljuceviDodatka(const PoljaDodatka& p) {
    // An identification number of 13 or more characters is cut to its last 12; a shorter one
    // passes unchanged.
    const std::string id = p.idBroj.size() < 13 ? p.idBroj : p.idBroj.substr(p.idBroj.size() - 12);
    // Slices the fixed dd.mm.yyyy layout. A shorter period string gives empty parts instead of
    // throwing.
    const auto dio = [](const std::string& d, std::size_t od, std::size_t n) {
        return d.size() >= od + n ? d.substr(od, n) : std::string();
    };
    std::vector<std::pair<std::string, std::string>> k = {
        {"p1", p.naziv},
        {"p2", id},
        {"p3", p.adresa},
        {"p4", p.telefon},
        {"p5", p.djelatnost},
        {"p6", p.preteznaDjelatnost},
        {"p7d", dio(p.periodOd, 0, 2)},
        {"p7m", dio(p.periodOd, 3, 2)},
        {"p7g", dio(p.periodOd, 6, 4)},
        {"p8d", dio(p.periodDo, 0, 2)},
        {"p8m", dio(p.periodDo, 3, 2)},
        {"p8g", dio(p.periodDo, 6, 4)},
        {"p9", p.mjesto},
        {"p10", p.datum},
        {"p11", p.odgovornoLice},
    };
    // Keys have the form i_k<row><1|2>, where 1 is the amount and 2 is the VAT, e.g. the VAT of
    // row 10 is "i_k102". A row without a column gets no key.
    for (int r = 1; r <= 10; ++r) {
        if (isporukaImaIznos(r))
            k.emplace_back("i_k" + std::to_string(r) + "1", desno13(p.isporuka(r).iznos));
        if (isporukaImaPDV(r)) k.emplace_back("i_k" + std::to_string(r) + "2", desno13(p.isporuka(r).pdv));
    }
    for (int r = 1; r <= 9; ++r) {
        if (nabavkaImaIznos(r)) k.emplace_back("u_k" + std::to_string(r) + "1", desno13(p.nabavka(r).iznos));
        if (nabavkaImaPDV(r)) k.emplace_back("u_k" + std::to_string(r) + "2", desno13(p.nabavka(r).pdv));
    }
    k.emplace_back("zalihe", desno13(p.zalihe));
    return k;
}

// A working month outside 1 to 12 becomes 1, so danaUMjesecu always gets a valid index. The year
// comes from the company's business year.
TFdPdv::TFdPdv(TDataModule1& firma, db::Connection& radna, Prompt& prompt, std::string nazivFirme,
               std::string sVDKIF, int firmaId, int radniMjesec, const std::string& danas)
    : firma_(firma), radna_(radna), prompt_(prompt), nazivFirme_(std::move(nazivFirme)),
      sVDKIF_(std::move(sVDKIF)), firmaId_(firmaId), godina_(firma.godina),
      mjesec_(radniMjesec >= 1 && radniMjesec <= 12 ? radniMjesec : 1) {
    polja = zaglavljeDodatka(firma_, nazivFirme_, godina_, mjesec_, danas, prompt_);
}

TFdPdv::~TFdPdv() = default;

std::string TFdPdv::natpisDugmeta() const {
    return stanje_ == Stanje::biranje ? "GENERIŠI" : "PROMIJENI";
}

bool TFdPdv::pomjeriPeriod(int mjeseci) {
    if (!periodSePomjera()) return false;
    // Counting months from year 0 carries across years in both directions. For example, 2024/12 +
    // 1 gives 24300, which is 2025/1, and 2024/1 − 1 gives 24287, which is 2023/12.
    const int ukupno = godina_ * 12 + (mjesec_ - 1) + mjeseci;
    godina_ = ukupno / 12;
    mjesec_ = ukupno % 12 + 1;
    postaviPeriodDodatka(polja, godina_, mjesec_);
    return true;
}

bool TFdPdv::ColorBitBtn3Click(const PrikazPregleda& prikazi) {
    // In the generated state the button only returns to choosing, and the boxes keep their values.
    if (stanje_ == Stanje::generisano) {
        stanje_ = Stanje::biranje;
        return true;
    }
    // Nothing reaches the boxes before everything, the stock too, was computed.
    PodaciPDVprijave podaci;
    std::string zalihe;
    // Results go into locals first, so a DbError anywhere leaves `polja` and the state unchanged.
    try {
        PeriodPDVprijave period = periodPDVprijave(firma_, sVDKIF_, mjesec_);
        period.godina = godina_;
        // The period's decimals are kept for later stock recomputations in
        // specifikacijaKontaZalihe.
        decimale_ = period.decimale;
        podaci = generisiPodatke(firma_.konekcija(), period);
        // The flag is cleared before rebuilding and set only once finspec has been built, so
        // specifikacijaKontaZalihe does not read a breakdown that failed to build.
        imaSpecifikaciju_ = false;
        pripremiSpecifikacijuKonta(radna_, firma_, godina_, mjesec_);
        imaSpecifikaciju_ = true;
        prikaziSpecifikaciju(prikazi, zalihe);
    } catch (const db::DbError& e) {
        prompt_.message("Dodatak uz PDV prijavu za " + std::to_string(mjesec_) + "/" +
                        std::to_string(godina_) + " nije generisan: " + e.what());
        return false;
    }
    upisiIznoseDodatka(polja, podaci);
    polja.zalihe = zalihe;
    stanje_ = Stanje::generisano;
    return true;
}

bool TFdPdv::prikaziSpecifikaciju(const PrikazPregleda& prikazi, std::string& zalihe) {
    const db::ResultSet broj = radna_.query("select count(*) as n from finspec");
    // An empty breakdown still sets the stock to zero, so the box gets a value.
    if (broj.at(0, "n").asInt() == 0) {
        prompt_.message("Nisu pronađena stanja konta zalihe!");
        zalihe = napisiBroj(0.0, 2);
        return false;
    }
    db::DataSet tabela = db::DataSet::table(radna_, "finspec");
    tabela.setKeyField("id");
    tabela.setOrder("id");
    tabela.open();
    catalogue::BrziPregled pregled(tabela, " SPECIFIKACIJA KONTA - ZALIHE");
    pregled.ukljuciOznacavanje(true);
    pregled.sirineKolona = {50, 300, 50, 120, 80, 80, 80};
    pregled.skriveneKolone = {"id"};
    // `prikazi` may be empty, in which case no view is shown. The value is read after it returns,
    // so it reflects the rows as they are marked then.
    if (prikazi) prikazi(pregled);
    zalihe = napisiBroj(vrijednostZaliha(radna_, decimale_), 2);
    return true;
}

bool TFdPdv::specifikacijaKontaZalihe(const PrikazPregleda& prikazi) {
    // Available only after a generation has built finspec on `radna_`.
    if (!imaSpecifikaciju_) return false;
    try {
        std::string zalihe;
        const bool ima = prikaziSpecifikaciju(prikazi, zalihe);
        polja.zalihe = zalihe;
        return ima;
    } catch (const db::DbError& e) {
        prompt_.message(e.what());
        return false;
    }
}

void TFdPdv::pripremiStampu(reports::TMyRep& rep) const {
    // Loads the layout by its number before setting every key, so stampaj and BitBtn4Click fill
    // the print the same way.
    rep.Reload(izvjestajDodatkaPDVprijave);
    for (const auto& [ime, vrijednost] : kljuceviDodatka(polja))
        rep.SetujKljuc(ime, vrijednost);
}

bool TFdPdv::stampaj(reports::TMyRep& rep, const std::filesystem::path& izlaz) const {
    pripremiStampu(rep);
    return rep.napraviPdf(izlaz);
}

bool TFdPdv::BitBtn4Click() {
    // A report is built on the company connection for this single print.
    reports::TMyRep rep(firma_.konekcija(), reports::bazeFirme(firma_), prompt_);
    pripremiStampu(rep);
    return rep.doMyPdf(dataFolder() / "dodatak_pdv_prijave.pdf");
}

std::optional<std::filesystem::path>
TFdPdv::kreirajExcel(const std::function<bool(const std::filesystem::path&)>& otvori) {
    return kreirajExcelFajlDodatka(polja, firmaId_, firma_.distributer(), prompt_, otvori);
}

} // namespace velmora::books
