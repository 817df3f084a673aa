// The creation statements of the table catalogue.
//
// The statements of the global tables, of the settings tables and of `korisnik` are kept
// to the letter of every installation of the suite, except for the engine: every table is
// InnoDB, so that a write of several statements can be one transaction (the columns, types,
// defaults and indexes are those the MyISAM tables had). The company
// other tables are written as their column and index lists and put into the same frame:
//   create table if not exists NAME( columns..., index i1(...), ...) ENGINE=InnoDB DEFAULT CHARSET=UTF8
// so that an application copying a table under another name can replace " NAME(" alike.

#include "core/table_ddl.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using Statements = std::map<std::string, std::string, std::less<>>;
using Entry = Statements::value_type;
using Names = std::initializer_list<std::string_view>;
using Columns = std::vector<std::string_view>;

// A company table from its column definitions and the column lists of its secondary
// indexes, which are named i1, i2, ... in the order given.
Entry table(std::string_view name, const Columns& columns, Names indexes = {}) {
    // Opens with "create table if not exists NAME( ", with a space after the parenthesis and none
    // before the name's parenthesis, the same " NAME(" form the literal statements use. For
    // tipakmar the finished statement reads "create table if not exists tipakmar( id int(4)
    // primary key not null auto_increment, opis char(50)) ENGINE=InnoDB DEFAULT CHARSET=UTF8".
    // Because of "if not exists", running a statement against a database that already has the
    // table leaves that table, its columns and its rows as they are, even when the columns written
    // here differ.
    std::string sql = "create table if not exists " + std::string(name) + "( ";
    // The separator is empty before the first column and ", " before every later one, so the list
    // has neither a leading nor a trailing comma.
    const char* separator = "";
    // Every caller passes at least one column, which the index part below needs, because each
    // index is appended with its own leading ", ".
    for (std::string_view column : columns) {
        // Column strings go in exactly as given, so an entry may also be a whole clause. parobr's
        // "unique index i1(godina,mjesec)" lands among the columns unchanged and becomes that
        // table's only index.
        sql.append(separator).append(column);
        separator = ", ";
    }
    // Index numbers start at 1 for every table and follow the order of the list, so reordering an
    // entry or inserting one renames every later index. artikal's list gives i1(asortimanid),
    // i2(naziv), i3(barkod) and i4(kat_br).
    int number = 0;
    // An entry may name several columns, which then form one composite index: dokument's seventh
    // entry "datum,extbrojdok,vdokid" becomes ", index i7(datum,extbrojdok,vdokid)".
    for (std::string_view index : indexes) {
        // Only plain secondary indexes are made here. A unique index or a primary key has to come
        // in through the column list, as the primary keys of every table here do.
        sql.append(", index i").append(std::to_string(++number)).append("(").append(index).append(")");
    }
    // The closing parenthesis ends the list opened above. No semicolon follows, unlike two of the
    // literal statements, so every built statement ends exactly with the character set.
    sql += ") ENGINE=InnoDB DEFAULT CHARSET=UTF8";
    // The map key is the bare name that was passed in, the same text written after "exists", so
    // for tables built here ddlTabele's lookup by name always matches the statement.
    return {std::string(name), std::move(sql)};
}

// A table whose statement is kept as written.
Entry literal(std::string_view name, std::string_view sql) {
    // The key is given apart from the text, and nothing here compares it with the name inside the
    // statement. When a literal is added or renamed, the two have to be kept equal by hand.
    return {std::string(name), std::string(sql)};
}

// The global tables of the global database, the users table and the two settings tables (two of the
// statements end with a semicolon).
Statements verbatimTables() {
    // Each statement is split into adjacent raw string pieces, which the compiler joins into one
    // literal. Every piece but the last ends in a space, so the joined words stay apart
    // ("auto_increment, " then "naziv ..."). Raw strings let the double-quoted defaults and enum
    // values stand without escapes; MySQL reads double quotes as string literals in its default
    // SQL mode. Ten tables come from here: the eight global tables of the catalogue, plus korisnik
    // and parametar.
    return {
        literal("firma",
                R"sql(create table if not exists firma( id int(3) primary key not null auto_increment, )sql"
                R"sql(naziv char(60), tgodina int(4), index i1(id), index i2(naziv), )sql"
                R"sql(index i3(tgodina)) ENGINE=InnoDB DEFAULT CHARSET=UTF8)sql"),
        literal("vbaze",
                R"sql(create table if not exists vbaze( id int(2) primary key not null auto_increment, )sql"
                R"sql(naziv char(20), index i1(id), index i2(naziv)) ENGINE=InnoDB DEFAULT CHARSET=UTF8)sql"),
        literal(
            "baza",
            R"sql(create table if not exists baza( id int(5) primary key not null auto_increment, )sql"
            R"sql(naziv char(20), vbid int(2), fid int(3), godina int(4), )sql"
            R"sql(status enum("tekuca","stara","arhiva"), host char(32) not null default "localhost", )sql"
            R"sql(index i1(id), index i2(naziv), index i3(vbid), index i4(fid), index i5(godina), )sql"
            R"sql(index i6(status)) ENGINE=InnoDB DEFAULT CHARSET=UTF8)sql"),
        literal("kasa",
                R"sql(create table if not exists kasa( id int(3) primary key not null auto_increment, )sql"
                R"sql(naziv char(60) not null default "Prodavnica br.", )sql"
                R"sql(godina int(4) not null default 2011, firma int(3) not null default 1, )sql"
                R"sql(imebaze char(40) not null default "kasa", )sql"
                R"sql(imeservera char(40) not null default "localhost", index i1(id), index i2(naziv), )sql"
                R"sql(index i3(godina), index i4(firma)) ENGINE=InnoDB DEFAULT CHARSET=UTF8;)sql"),
        literal("updates",
                R"sql(create table if not exists updates( id char(10) primary key not null default "", )sql"
                R"sql(opis_ukratko char(100) not null default "", )sql"
                R"sql(opis_detaljno varchar(500) not null default "", )sql"
                R"sql(aplikacije_uslov char(50) not null default "", )sql"
                R"sql(aplikacije_uradjeno char(50) not null default "", )sql"
                R"sql(obrasci_uslov char(50) not null default "", )sql"
                R"sql(obrasci_uradjeno char(50) not null default "", )sql"
                R"sql(DBstrukture_uslov char(50) not null default "", )sql"
                R"sql(DBstrukture_uradjeno char(50) not null default "", )sql"
                R"sql(sifrarnici_uslov char(50) not null default "", )sql"
                R"sql(sifrarnici_uradjeno char(50) not null default "", )sql"
                R"sql(fontovi_uslov char(50) not null default "", )sql"
                R"sql(fontovi_uradjeno char(50) not null default "", )sql"
                R"sql(zavrsniExcel_uslov char(50) not null default "", )sql"
                R"sql(zavrsniExcel_uradjeno char(50) not null default "", )sql"
                R"sql(uputstva_uslov char(50) not null default "", )sql"
                R"sql(uputstva_uradjeno char(50) not null default "", )sql"
                R"sql(status enum("OK","djelimično","na čekanju") not null default "na čekanju", )sql"
                R"sql(index i1(id)) ENGINE=InnoDB DEFAULT CHARSET=UTF8)sql"),
        literal("korisnik",
                R"sql(create table if not exists korisnik(id int(2) primary key not null auto_increment, )sql"
                R"sql(ime char(30), lozinka char(13), tip enum("A","S","R") default "R", )sql"
                R"sql(id2 char(6) not null default "0", )sql"
                R"sql(lozinka2 char(6) not null default "0") ENGINE=InnoDB DEFAULT CHARSET=UTF8;)sql"),
        literal(
            "parametar",
            R"sql(create table if not exists parametar(id char(30) not null primary key default "-NN-", )sql"
            R"sql(value char(100) not null default "", )sql"
            R"sql(index i1(id)) ENGINE=InnoDB DEFAULT CHARSET=UTF8)sql"),
        literal(
            "gparametri",
            R"sql(create table if not exists gparametri(id char(30) not null primary key default "-NN-", )sql"
            R"sql(value char(100) not null default "", )sql"
            R"sql(index i1(id)) ENGINE=InnoDB DEFAULT CHARSET=UTF8)sql"),
        literal(
            "katalogarhiva",
            R"sql(create table if not exists katalogarhiva( id int primary key not null auto_increment, )sql"
            R"sql(naziv char(60) not null default "", opis char(200) not null default "", fid int(3), )sql"
            R"sql(godina int(4), status enum("sigurnosna","trajna"), )sql"
            R"sql(fajl char(255) not null default "", datum date, index i1(id), index i2(naziv), )sql"
            R"sql(index i3(fid), index i4(godina)) ENGINE=InnoDB DEFAULT CHARSET=UTF8)sql"),
        literal("prenos",
                R"sql(create table if not exists prenos(id int(4) primary key not null auto_increment, )sql"
                R"sql(opis char(255) not null default "", vbid int(2), vrsta enum("stanje","ostalo"), )sql"
                R"sql(imetabele1 char(30) not null default "", atrvezesat2 char(30) not null default "", )sql"
                R"sql(imetabele2 char(30) not null default "", atrvezesat3 char(30) not null default "", )sql"
                R"sql(imetabele3 char(30) not null default "", atrvezesat4 char(30) not null default "", )sql"
                R"sql(imetabele4 char(30) not null default "", )sql"
                R"sql(upittab1 varchar(4000) not null default "", )sql"
                R"sql(upittab2 varchar(4000) not null default "", )sql"
                R"sql(upittab3 varchar(4000) not null default "", )sql"
                R"sql(upittab4 varchar(4000) not null default "", index i1(id), index i2(opis), )sql"
                R"sql(index i3(vbid), index i4(vrsta)) ENGINE=InnoDB DEFAULT CHARSET=UTF8)sql"),
    };
}

// Documents, catalogues, books and registers of the prodaja database; the same `dokument`,
// `artdok` and `usldok` serve the local working database.
Statements salesTables() {
    // Sixteen statements. The books and registers that the Velmora list also names come from
    // bookTables. artikal and usluga have the same first nine column names and the same four index
    // entries, but usluga's naziv is char(200), and it has no brmarkica, tipakmarid or nc.
    // izvjestaj.id and defiz.iid are both int(4), and defiz is indexed on iid, the column that
    // ties an item to its layout; dodajNoveIsporuceneIzvjestaje selects the shipped items by it.
    // fiskalni_dnevnik has one composite index, on dokumentid and vrsta together.
    return {
        table("placanje", {"id int(2) primary key not null auto_increment", "opis char(40)",
                           R"sql(id2 char(10) not null default "Gotovina")sql"}),
        table("asortiman",
              {"id int(5) primary key not null auto_increment", "opis char(40)", "popust double(6,2)",
               "porez double(6,2) default 17", R"sql(mozepopustp enum("da","ne") default "ne")sql"}),
        table("artikal",
              {"id int(9) primary key not null auto_increment", "barkod char(15)", "naziv char(50)",
               "mjera char(10)", "cijena double(10,2) default 0", "asortimanid int(5) default 1",
               "cijenabp double(10,2) default 0", R"sql(uvijeknarac enum("da","ne") default "ne")sql",
               "kolpaketa double(9,2) default 1", "brmarkica double(10,3) not null default 1.0",
               "tipakmarid int(4) not null default 1", "plu_kod int(7) not null default 0",
               R"sql(kat_br char(30) not null default "")sql", "nc double(12,4) not null default 0"},
              {"asortimanid", "naziv", "barkod", "kat_br"}),
        table("usluga",
              {"id int(9) primary key not null auto_increment", "barkod char(15)", "naziv char(200)",
               "mjera char(10)", "cijena double(10,2) default 0", "asortimanid int(5) default 1",
               "cijenabp double(10,2) default 0", R"sql(uvijeknarac enum("da","ne") default "ne")sql",
               "kolpaketa double(9,2) default 1", "plu_kod int(7) not null default 0",
               R"sql(kat_br char(30) not null default "")sql"},
              {"asortimanid", "naziv", "barkod", "kat_br"}),
        table("partner",
              {"id int(9) primary key not null auto_increment",
               "naziv char(80)",
               "pttbroj char(10)",
               "mjesto char(40)",
               "ulica char(60)",
               "telefon char(30)",
               "fax char(30)",
               "email char(80)",
               "porbroj char(13)",
               "identbroj char(13)",
               "popust double(6,2)",
               "rokpldana int(4) default 7",
               R"sql(oblast enum("FBiH","RS","DB","nebitno") not null default "FBiH")sql",
               R"sql(drzava char(20) not null default "BiH")sql",
               "racun char(80)",
               "id2 char(6)",
               R"sql(dob_kuf enum("u PDV","van PDV","poljoprivreda") not null default "u PDV")sql",
               R"sql(tk1 char(3) not null default "")sql",
               R"sql(tk2 char(3) not null default "")sql",
               R"sql(tk3 char(3) not null default "")sql",
               "nk1 double(9,3) not null default 0",
               "nk2 double(9,3) not null default 0",
               "nk3 double(9,3) not null default 0"},
              {"naziv", "mjesto", "id2"}),
        table("vrstadok",
              {"id int(4) primary key not null auto_increment", "opis char(80)",
               R"sql(ui enum("ulaz","izlaz","interno") not null default "ulaz")sql",
               "izvjestajid int(4) not null default 1"},
              {"opis"}),
        table("parart",
              {"id int(9) primary key not null auto_increment", "partnerid int(9) not null",
               "artikalid int(9) not null", "rabat double(6,2) default 0", "narkol double(10,2) default 0",
               "cijenabp double(10,2) default 0", "cijena double(10,2) default 0"},
              {"id", "partnerid", "artikalid"}),
        table("parmi",
              {"id int(9) primary key not null auto_increment", "partnerid int(9) not null",
               "mjisporuke char(80)"},
              {"id", "partnerid"}),
        table("txtsablon",
              {"id int(4) primary key not null auto_increment",
               R"sql(tekst varchar(500) not null default "Plaćanje po ugovoru u roku od #rokDana# dana")sql",
               R"sql(uvdok_ids char(50) not null default "#1#")sql"},
              {"id", "tekst"}),
        table("dokument",
              {"id int(9) primary key not null auto_increment",
               "vdokid int(4) not null",
               R"sql(extbrojdok char(15) default "")sql",
               R"sql(opis varchar(500) not null default "")sql",
               "partnerid int(9) not null",
               "datum date",
               "rok date",
               "placanjeid int(2)",
               "upopust double(10,2) default 0",
               "uporez double(10,2) default 0",
               "uiznos double(10,2) default 0",
               "mjisporuke char(80)",
               R"sql(retro enum("da","ne") not null default "ne")sql",
               "fracbr int(8) not null default 0",
               "datisporuke date",
               R"sql(kif_tip enum("regPDV","neregPDV","interna","izvoz","oslobSaPravomOdbitka",)sql"
               R"sql("oslobBezPravaOdbitka") not null default "regPDV")sql",
               "kif_id int(1) not null default 1",
               "kif_rbr int(6) not null default 0",
               "primjedba char(80)",
               "kif_mjesec int(2) not null default 0",
               "uniznos double(10,2) default 0",
               "ukBProba double(10,2) default 0",
               "ukBPusluge double(10,2) default 0",
               "ukBPostalo double(10,2) default 0",
               R"sql(kontoZaOstalo char(9) default "")sql",
               "iznosplnatura double(10,2) not null default 0",
               "dpdv int(2) not null default 0"},
              // i7 to i9: the list of stored documents, newest first, whole or by partner or kind.
              {"placanjeid", "datum", "partnerid", "vdokid", "extbrojdok", "fracbr",
               "datum,extbrojdok,vdokid", "partnerid,datum,extbrojdok,vdokid", "vdokid,datum,extbrojdok"}),
        table("artdok",
              {"id int(9) primary key not null auto_increment", "dokumentid int(9)",
               "artikalid int(9) not null", "brojpaketa int(5) default 0", "kolicina double(10,2) default 0",
               "cijena double(12,4) default 0", "porez double(10,2) default 0",
               "popproc double(6,2) default 0", "popust double(10,2) default 0",
               "iznos double(10,2) default 0", "masjed double(12,4) default 0",
               "ncijena double(12,4) default 0"},
              {"dokumentid", "artikalid"}),
        // The fiscal journal: every request sent to a fiscal device, its answer and the
        // receipt number, so that no receipt is lost or printed twice; a receipt's amount.
        table("fiskalni_dnevnik",
              {"id int(9) primary key not null auto_increment", "dokumentid int(9) not null default 0",
               R"sql(vrsta char(20) not null default "")sql",
               R"sql(datoteka char(60) not null default "")sql",
               R"sql(brojzahtjeva char(20) not null default "")sql", "zahtjev mediumtext",
               "odgovor mediumtext", R"sql(ishod char(20) not null default "poslano")sql",
               "brojracuna int(8) not null default 0", "poslano datetime", "odgovoreno datetime",
               R"sql(radnomjesto char(60) not null default "")sql", "iznos double(13,2) not null default 0"},
              {"dokumentid,vrsta"}),
        table("usldok",
              {"id int(9) primary key not null auto_increment", "dokumentid int(9)",
               "uslugaid int(9) not null", "brojpaketa int(5) default 0", "kolicina double(10,2) default 1",
               "izvedeno double(13,2) default 0", "naplaceno double(13,2) default 0",
               "cijena double(15,4) default 0", "porez double(13,2) default 0",
               "popproc double(6,2) default 0", "popust double(13,2) default 0",
               "iznos double(13,2) default 0", "datumOd date", "datumDo date"},
              {"dokumentid", "uslugaid"}),
        table("uplata",
              {"id int(7) primary key not null auto_increment", R"sql(opis char(80) default "")sql",
               "partnerid int(9) not null", "dokumentid int(9) not null", "datum date",
               "iznos double(10,2) default 0", R"sql(extbrojdok char(15) default "")sql"},
              {"partnerid", "dokumentid", "datum", "extbrojdok"}),
        table("izvjestaj",
              {"id int(4) primary key not null auto_increment", R"sql(naziv char(80) default "")sql",
               "det_rps int(3) default 40", R"sql(svakastrh enum("da","ne") default "ne")sql",
               R"sql(logotip enum("da","ne") default "ne")sql", "logox double(6,2) default 0.2",
               "logoy double(6,2) default 0.2", "razmakd double(7,3) default 0.2",
               R"sql(brstrane enum("da","ne") default "ne")sql", "diostrh double(6,2) default 0",
               "diostrd double(6,2) default 3", "diostrf double(6,2) default 8",
               R"sql(upith varchar(4000) default "")sql", R"sql(upitd varchar(4000) default "")sql",
               R"sql(upitf varchar(4000) default "")sql", "putdoslike varchar(200)",
               R"sql(svakastrf enum("da","ne") not null default "ne")sql",
               "det_rps_max int(3) not null default 0",
               R"sql(polozi_stranu enum("da","ne") not null default "ne")sql"},
              {"naziv"}),
        table("defiz",
              {"id int(5) primary key not null auto_increment",
               "iid int(4) not null",
               R"sql(sekcija enum("h","d","f") not null default "d")sql",
               R"sql(opis char(100) default "")sql",
               R"sql(opfmt char(20) default "")sql",
               R"sql(prikaziopis enum("lijevo","gore","ne") default "ne")sql",
               R"sql(atribut char(20) default "")sql",
               R"sql(kljuc char(20) default "")sql",
               R"sql(akfmt char(20) default "")sql",
               R"sql(imefonta char(30) default "Courier New")sql",
               R"sql(stilfonta char(20) default "")sql",
               "velfonta double(4,1) default 8",
               R"sql(linetype enum("ne","prava","pravoug","krug") default "ne")sql",
               "lx double(9,4) default null",
               "ly double(9,4) default null",
               "ltox double(9,4) default null",
               "ltoy double(9,4) default null",
               "xpos double(9,4) default 5",
               "ypos double(9,4) default 5",
               "sirina double(9,4) default 15",
               "redova int(2) default 1",
               "vrvpomak double(9,4) not null default 0.2",
               R"sql(brushcolor char(10) default "")sql",
               "spejsing double(8,5)"},
              {"iid", "sekcija"}),
    };
}

// The two KUF books, domestic and import: keyed by the ordinal number, placed in the book by
// year and month, with the invoice's supplier and dates first and the book's own amounts after.
Entry kufBook(std::string_view name, Names amounts) {
    // The eleven columns that both books share, in table order. godina and mjesec come before rbr,
    // the auto-increment primary key. godina, mjesec, dprijema, partnerid, dfakture, brfakture and
    // placanjeid are declared not null with no default, while rokplacanja may be null and placeno
    // starts as "da".
    Columns columns = {"godina int(4) not null",
                       "mjesec int(2) not null",
                       "rbr int(5) primary key not null auto_increment",
                       "primjedba char(80)",
                       "dprijema date not null",
                       "partnerid int(9) not null",
                       "dfakture date not null",
                       "brfakture char(20) not null",
                       "placanjeid int(2) not null",
                       "rokplacanja date",
                       R"sql(placeno enum("da","ne") not null default "da")sql"};
    // The book's own columns follow the shared eleven in the order passed, so kuf and ukuf differ
    // only from the twelfth column on.
    columns.insert(columns.end(), amounts);
    // The index list names vufid, which is not among the shared columns. Every amounts list
    // therefore has to carry a vufid column, as both calls below do with "vufid int(4) not null
    // default 1", or the statement would index a column the table lacks. The result is
    // i1(godina,mjesec,rbr), i2(partnerid), i3(placanjeid) and i4(vufid).
    return table(name, columns, {"godina,mjesec,rbr", "partnerid", "placanjeid", "vufid"});
}

// Tax books and registers of the prodaja database; the kinds of input and output invoices
// have one structure.
Statements bookTables() {
    // vuf and vif are built from this one list and the same four index entries, so their
    // statements differ only in the table name. vnalid has no default, and kontoid holds up to
    // nine characters, the width of konto.id in the ledger tables.
    const Columns invoiceKind = {"id int(4) primary key not null auto_increment",
                                 R"sql(opis char(40) not null default "")sql",
                                 R"sql(kontoid char(9) default "")sql", "vnalid int(3) not null"};
    // Eleven statements, and each of them is listed as "pr" in the Velmora list, so bazaTabele
    // resolves them all to dbPr. otkup and obracunkoop share their first seven column names, and
    // obracunkoop adds orgtrosak, odbitak, zaisplatu and pausal after them. knjigapir's id is a
    // smallint, so its automatic numbering has a narrower range than the int ids of the other
    // tables. artikal.tipakmarid and akmar.tipakmarid are int(4), the type of tipakmar.id.
    return {
        kufBook("kuf",
                {"fiznosbezp double(10,2)", "fiznossap double(10,2)", "pnaknada double(10,2)",
                 "ulporez double(9,2)", "ulpodbitni double(9,2)", "ulpneodbit double(9,2)",
                 "vufid int(4) not null default 1",
                 R"sql(dob_kuf enum("u PDV","van PDV","poljoprivreda") not null default "u PDV")sql",
                 "skladiste_duguje double(12,2) not null default 0", "dpdv int(2) not null default 0"}),
        kufBook("ukuf",
                {"fi_bp_d double(10,2)", "fi_bp_u double(10,2)", "fiznossap double(10,2)",
                 "ulporez double(9,2)", "ulp_d double(9,2)", "ulp_u double(9,2)", "ulp_neodb double(9,2)",
                 "vufid int(4) not null default 1", "skladiste_duguje double(12,2) not null default 0",
                 "dpdv int(2) not null default 0", "troskovi_carine double(12,2) not null default 0",
                 "iznosdobavljacu double(12,2) not null default 0"}),
        table("vuf", invoiceKind, {"id", "opis", "kontoid", "vnalid"}),
        table("vif", invoiceKind, {"id", "opis", "kontoid", "vnalid"}),
        table("izvod",
              {"id int(7) primary key not null auto_increment", "datum date",
               R"sql(broj char(15) not null default "")sql",
               R"sql(bankaid char(9) not null default "2000")sql", "partnerid int(9) not null default 0",
               "uplata double(10,2) not null default 0", "isplata double(10,2) not null default 0",
               R"sql(veznibroj char(15) not null default "")sql",
               R"sql(opis char(80) not null default "")sql", "kuf_rbr int(5) not null default 0",
               "kifdokument_id int(9) not null default 0"},
              {"bankaid", "partnerid", "datum", "broj", "veznibroj", "kuf_rbr", "kifdokument_id"}),
        table("potob",
              {"id int(7) primary key not null auto_increment",
               R"sql(tip enum("potrazivanje","obaveza") not null default "potrazivanje")sql",
               "rbr int(6) not null default 0", "partnerid int(9) not null",
               R"sql(brojracuna char(15) not null default "")sql", "datum date",
               "iznos double(10,2) default 0", "datumpl date", "iznospl double(10,2) default 0",
               "rbr_kpr int(6) not null default 0"},
              {"partnerid", "rbr", "datum", "datumpl", "rbr_kpr"}),
        table("knjigapir",
              {"id smallint primary key not null auto_increment", "rbr int(6) not null default 0",
               "datumdok date", R"sql(brojdok char(10) not null default "")sql",
               R"sql(opisdok char(40) not null default "")sql", "prihugotovu double(10,2) not null default 0",
               "prihbanka double(10,2) not null default 0", "prihnatura double(10,2) not null default 0",
               "prihpdv double(10,2) not null default 0", "rashurobimat double(10,2) not null default 0",
               "rashbrplace double(10,2) not null default 0", "rashdoprpod double(10,2) not null default 0",
               "rashostalo double(10,2) not null default 0", "rashpdv double(10,2) not null default 0",
               R"sql(izvdoktbl char(40) not null default "")sql", "izvdokid mediumint not null default 0"},
              {"rbr", "datumdok", "brojdok"}),
        table("tipakmar", {"id int(4) primary key not null auto_increment", "opis char(50)"}),
        table("akmar",
              {"id int(9) primary key not null auto_increment", "datnar date", "brojnar char(15)",
               "tipakmarid int(4) not null", "narkol int(8)", "ulaz int(8)", "izlaz int(8)"},
              {"id", "datnar", "tipakmarid"}),
        table("otkup",
              {"id int(9) primary key not null auto_increment", "datum date", "partnerid int(9) not null",
               "artikalid int(9) not null", "kolicina double(11,3) default 0",
               "cijena double(11,3) default 0", "iznos double(11,2) default 0"},
              {"datum", "partnerid", "artikalid"}),
        table("obracunkoop",
              {"id int(9) primary key not null auto_increment", "datum date", "partnerid int(9) not null",
               "artikalid int(9) not null", "kolicina double(11,3) default 0",
               "cijena double(11,3) default 0", "iznos double(11,2) default 0",
               "orgtrosak double(11,2) default 0", "odbitak double(11,2) default 0",
               "zaisplatu double(11,2) default 0", "pausal double(9,2) not null default 0"},
              {"datum", "partnerid", "artikalid"}),
    };
}

// The finansije database: accounts and the ledger, which this application reads, and the
// ledger's own registers.
Statements ledgerTables() {
    // Creditor and debtor lines of an offsetting statement.
    const Columns offsetLine = {"id int(9) primary key not null auto_increment",
                                "kompenzacijaid int(6) not null",
                                R"sql(broj char(20) not null default "")sql",
                                "datum date",
                                "rok date",
                                "iznos double(12,2) not null default 0"};
    // Fifteen statements, exactly the "fin" entries of the Korvel list, so bazaTabele resolves
    // each to dbFin. Account numbers are char(9) throughout: konto.id, konnal.kontoid, mkonto's
    // columns and the kontoid of vuf and vif. povjerilac and duznik are built from offsetLine with
    // the same single index on kompenzacijaid, so both have identical columns. reval_stope keeps
    // one column per month, mjesec1 to mjesec12, next to godina, which is indexed.
    return {
        table("konto",
              {R"sql(id char(9) primary key not null default "-NN-")sql",
               R"sql(naziv char(60) not null default "")sql"},
              {"id", "naziv"}),
        table("vrstanal", {"id int(3) primary key not null auto_increment", "opis char(40)", "id2 char(2)"},
              {"opis", "id2"}),
        table("nalog",
              {"id int(6) primary key not null auto_increment", "vnalid int(3) not null",
               R"sql(oznaka char(15) default "")sql", R"sql(opis char(40) default "")sql", "datum date",
               "ukdug double(15,2) not null default 0.00", "ukpot double(15,2) not null default 0.00"},
              {"vnalid", "oznaka", "datum"}),
        table("konnal",
              {"id int(9) primary key not null auto_increment", "nalogid int(6) not null",
               "rbr int(5) not null", "dokument char(15)", "opis char(40)", "kontoid char(9) not null",
               "partnerid int(9) not null", "duguje double(15,2) not null default 0.00",
               "potrazuje double(15,2) not null default 0.00", "datum date", "fpogidokid int(4)",
               "idokid int(9)", "v1 char(1)", "v2 char(2)", "v3 char(3)"},
              {"datum", "nalogid", "rbr", "kontoid", "partnerid", "fpogidokid", "idokid"}),
        table("fpogidok",
              {"id int(4) primary key not null auto_increment", R"sql(opis char(80) not null default "")sql",
               "vnalid int(3) not null default 1", R"sql(upit varchar(4000) not null default "")sql",
               R"sql(atributvrste char(30) not null default "")sql",
               R"sql(kolonepregleda char(200) not null default "")sql"},
              {"opis", "vnalid"}),
        table("sfkidok",
              {"id int(6) primary key not null auto_increment", R"sql(opis char(80) not null default "")sql",
               "fpogidokid int(4) not null", R"sql(uslov varchar(500) not null default "")sql",
               R"sql(aktivno enum("da","ne") not null default "da")sql"},
              {"fpogidokid"}),
        table("dsfkidok",
              {"id int(6) primary key not null auto_increment", "sfkidokid int(6) not null",
               R"sql(kdatum char(30) not null default "")sql",
               R"sql(kdokument char(30) not null default "")sql",
               R"sql(kopis char(30) not null default "")sql", R"sql(kkonto char(30) not null default "")sql",
               R"sql(kpartner char(30) not null default "")sql",
               R"sql(kduguje char(30) not null default "")sql",
               R"sql(kpotrazuje char(30) not null default "")sql", "redoslijed int(3) not null default 0"},
              {"sfkidokid"}),
        table("osnovnosredstvo",
              {"id int(6) primary key not null auto_increment",
               R"sql(invbroj char(20) not null default "")sql", R"sql(naziv char(80) not null default "")sql",
               "dobavljacid int(9) not null default 0", "datumnabavke date",
               "vijekgodina int(3) not null default 0", "nabavnavrijednost double(12,2) not null default 0",
               R"sql(status enum("u_upotrebi","otudjeno","rashodovano") not null default "u_upotrebi")sql",
               "amortizacija double(12,2) not null default 0",
               "revalorizacija double(12,2) not null default 0"},
              {"invbroj", "naziv"}),
        table("os_promjena",
              {"id int(9) primary key not null auto_increment", "osnovnosredstvoid int(6) not null",
               "datum date", R"sql(opis char(80) not null default "")sql",
               "iznos double(12,2) not null default 0", "otpisanavrijednost double(12,2) not null default 0",
               "amortizacija double(12,2) not null default 0",
               "revalorizacija double(12,2) not null default 0"},
              {"osnovnosredstvoid", "datum"}),
        table("reval_stope",
              {"id int(4) primary key not null auto_increment", "godina int(4) not null",
               "mjesec1 double(8,4) not null default 0", "mjesec2 double(8,4) not null default 0",
               "mjesec3 double(8,4) not null default 0", "mjesec4 double(8,4) not null default 0",
               "mjesec5 double(8,4) not null default 0", "mjesec6 double(8,4) not null default 0",
               "mjesec7 double(8,4) not null default 0", "mjesec8 double(8,4) not null default 0",
               "mjesec9 double(8,4) not null default 0", "mjesec10 double(8,4) not null default 0",
               "mjesec11 double(8,4) not null default 0", "mjesec12 double(8,4) not null default 0"},
              {"godina"}),
        table("kompenzacija",
              {"id int(6) primary key not null auto_increment", R"sql(broj char(15) not null default "")sql",
               "duznikid int(9) not null default 0", "povjerilacid int(9) not null default 0", "rok date",
               "primjeraka int(2) not null default 2", "saldo double(12,2) not null default 0"},
              {"broj", "duznikid", "povjerilacid"}),
        table("povjerilac", offsetLine, {"kompenzacijaid"}),
        table("duznik", offsetLine, {"kompenzacijaid"}),
        table("finsinteza",
              {"id int(5) primary key not null auto_increment", "rbr int(5) not null default 0",
               R"sql(oznaka char(10) not null default "")sql", R"sql(opis char(200) not null default "")sql",
               R"sql(formula varchar(1000) not null default "")sql"},
              {"rbr", "oznaka"}),
        table("finsinpodaci",
              {"id int(9) primary key not null auto_increment", "finsintezaid int(5) not null",
               "tekuca double(15,2) not null default 0", "prethodna double(15,2) not null default 0"},
              {"finsintezaid"}),
    };
}

// The materijal database: stock documents, which this application reads, stock accounts
// and bills of material.
Statements stockTables() {
    // Five statements, the "mat" entries of the Tarsin list. vrstakalk is keyed by a
    // three-character code defaulting to "-N-", and kalkulacija.vrstakalkid has the same char(3)
    // type. artkalk.kalkid has the int(9) type of kalkulacija.id, and artkalk's indexes are
    // i1(id), i2(kalkid), i3(artikalid) and i4(rbr). mkonto's id and its fk1 to fk7 are char(9),
    // the width of konto.id.
    return {
        table("vrstakalk",
              {R"sql(id char(3) primary key not null default "-N-")sql",
               R"sql(naziv char(40) not null default "")sql",
               R"sql(ui enum("ulaz","izlaz","interno") default "ulaz")sql",
               "izvjestajid int(4) not null default 10", "uvezavkid char(3)", "uvezavfid int(4)"},
              {"id", "naziv"}),
        table("kalkulacija",
              {"id int(9) primary key not null auto_increment",
               "vrstakalkid char(3) not null",
               "ibroj char(30) not null",
               "ukonto char(9) not null",
               "ikonto char(9) not null",
               "upartner int(9)",
               "ipartner int(9)",
               "datumk date not null",
               "datumd date",
               "opisd char(30)",
               "brojd char(30)",
               "vezan_kid int(9)",
               "vezan_fid int(9)",
               "kuf int(5)",
               "ukuf int(5)",
               "nv double(10,2)",
               "pv double(10,2)",
               "ruv double(10,2)",
               "updv double(10,2)",
               "kif int(9)",
               "fv double(10,2)",
               "urabatv double(10,2)",
               "fvmr double(10,2)",
               "tprevozv double(10,2)",
               "tcarinav double(10,2)",
               "tbankav double(10,2)",
               "tspedv double(10,2)",
               "tporezv double(10,2)",
               "tostaliv double(10,2)",
               "irabatv double(10,2)",
               "rpvbp double(10,2)",
               "mpv double(10,2)"},
              {"id", "vrstakalkid", "ukonto", "ikonto", "upartner", "ipartner"}),
        table("artkalk",
              {"id int(9) primary key not null auto_increment",
               "kalkid int(9) not null",
               "artikalid int(9) not null",
               "kolicina double(10,2) not null default 0",
               "popkol double(10,2) not null default 0",
               "knjkol double(10,2) not null default 0",
               "fc double(12,4)",
               "urabat double(12,4)",
               "fcmr double(12,4)",
               "tprevoz double(12,4)",
               "tcarina double(12,4)",
               "tbanka double(12,4)",
               "tsped double(12,4)",
               "tporez double(12,4)",
               "tostali double(12,4)",
               "nc double(12,4)",
               "marza double(12,4)",
               "cijenabp double(12,4)",
               "porez double(12,4)",
               "cijena double(12,4)",
               "irabat double(12,4)",
               "rpcbp double(12,4)",
               "rbr int(5) not null"},
              {"id", "kalkid", "artikalid", "rbr"}),
        table("mkonto",
              {R"sql(id char(9) primary key not null default "-NN-")sql",
               R"sql(naziv char(60) not null default "")sql", R"sql(fk1 char(9) not null default "")sql",
               R"sql(fk2 char(9) not null default "")sql", R"sql(fk3 char(9) not null default "")sql",
               R"sql(fk4 char(9) not null default "")sql", R"sql(fk5 char(9) not null default "")sql",
               R"sql(fk6 char(9) not null default "")sql", R"sql(fk7 char(9) not null default "")sql",
               R"sql(osnovacijene enum("nc","pc_bp","pc_sp") not null default "nc")sql"},
              {"naziv"}),
        table("normativ",
              {"id int(9) primary key not null auto_increment", "proizvodid int(9) not null",
               "sastojakid int(9) not null", "kolicina double(12,4) not null default 0"},
              {"proizvodid", "sastojakid"}),
    };
}

// The cash-register database of Pelvan: receipts and their lines.
Statements cashRegisterTables() {
    // racun and artrac are in no application's list and are not among the global tables.
    // tabeleAplikacije never yields them and bazaTabele answers an empty name for them, so they
    // are reached only through creationStatements and ddlTabele. A receipt row has room for four
    // payments, placanjeid with iznosplacid through placanjeid4 with iznosplacid4, and each amount
    // defaults to 0. artrac is indexed on racunid and on artikalid.
    return {
        table("racun",
              {"id int(9) primary key not null auto_increment", "datum date", "placanjeid int(2)",
               "iznos double(10,2) default 0", "korisnikid int(2)", "fracbr int(8) not null default 0",
               "iznosplacid double(10,2) not null default 0", "placanjeid2 int(2)", "placanjeid3 int(2)",
               "placanjeid4 int(2)", "iznosplacid2 double(10,2) not null default 0",
               "iznosplacid3 double(10,2) not null default 0", "iznosplacid4 double(10,2) not null default 0",
               "partnerid int(9) not null default 0"},
              {"placanjeid", "datum", "korisnikid", "partnerid"}),
        table("artrac",
              {"id int(9) primary key not null auto_increment", "racunid int(9)", "artikalid int(9)",
               "kolicina double(10,2) default 0", "cijena double(10,2) default 0",
               "porez double(10,2) default 0", "popust double(10,2) default 0",
               "iznos double(10,2) default 0"},
              {"racunid", "artikalid"}),
    };
}

// The opl database of Brenit: employees, contributions and payroll runs. Employees are
// keyed by their personal id.
Statements payrollTables() {
    // Twelve statements, the "op" entries of the Brenit list. radnik is keyed by a char(13) text
    // with an empty default, not by a number, and obrad.radnikid and kredist.radnikid have the
    // same char(13) type. parobr passes no index list: its unique index is written among the
    // columns as i1, and because no generated names follow, nothing else takes i1 in that table.
    // obracun gets the composite index i2(godina,mjesec).
    return {
        table("opcina",
              {"id int(4) primary key not null auto_increment", R"sql(naziv char(40) not null default "")sql",
               R"sql(regija char(40) not null default "")sql"},
              {"naziv"}),
        table("radnik",
              {R"sql(id char(13) primary key not null default "")sql",
               R"sql(prezime char(30) not null default "")sql", R"sql(ime char(30) not null default "")sql",
               R"sql(adresa char(80) not null default "")sql", "opcinaid int(4) not null default 0",
               "datumzaposlenja date",
               R"sql(ugovor enum("neodredjeno","odredjeno") not null default "neodredjeno")sql",
               "koeficijent double(8,4) not null default 0", R"sql(racun char(30) not null default "")sql"},
              {"prezime", "opcinaid"}),
        table(
            "shdopr",
            {"id int(3) primary key not null auto_increment", R"sql(naziv char(60) not null default "")sql"},
            {"naziv"}),
        table("doprinos",
              {"id int(4) primary key not null auto_increment", "shdoprid int(3) not null",
               R"sql(naziv char(60) not null default "")sql", "stopa double(6,2) not null default 0",
               R"sql(vrsta enum("iz","na") not null default "iz")sql"},
              {"shdoprid"}),
        table(
            "vrstaobr",
            {"id int(3) primary key not null auto_increment", R"sql(naziv char(40) not null default "")sql"},
            {"naziv"}),
        table("obracun",
              {"id int(6) primary key not null auto_increment", "vrstaobrid int(3) not null",
               "godina int(4) not null", "mjesec int(2) not null", "datum date",
               R"sql(opis char(80) not null default "")sql"},
              {"vrstaobrid", "godina,mjesec"}),
        table("obrad",
              {"id int(9) primary key not null auto_increment", "obracunid int(6) not null",
               "radnikid char(13) not null", "sati double(8,2) not null default 0",
               "bruto double(12,2) not null default 0", "neto double(12,2) not null default 0"},
              {"obracunid", "radnikid"}),
        table("obradosnova",
              {"id int(9) primary key not null auto_increment", "obradid int(9) not null",
               "osnovaobrid int(4) not null", "iznos double(12,2) not null default 0"},
              {"obradid", "osnovaobrid"}),
        table("porez",
              {"id int(3) primary key not null auto_increment", R"sql(naziv char(40) not null default "")sql",
               "stopa double(6,2) not null default 0"},
              {"naziv"}),
        table("osnovaobr",
              {"id int(4) primary key not null auto_increment", R"sql(naziv char(60) not null default "")sql",
               R"sql(formula varchar(500) not null default "")sql"},
              {"naziv"}),
        table("kredist",
              {"id int(6) primary key not null auto_increment", "radnikid char(13) not null",
               R"sql(povjerilac char(60) not null default "")sql",
               R"sql(racun char(30) not null default "")sql", "rok date",
               "rata double(12,2) not null default 0", "dug double(12,2) not null default 0"},
              {"radnikid"}),
        // One row per month: year and month together are unique.
        table("parobr", {"id int(4) primary key not null auto_increment", "godina int(4) not null",
                         "mjesec int(2) not null", "sati double(6,2) not null default 0",
                         "prosjecnaplata double(12,2) not null default 0",
                         "koef1 double(8,4) not null default 0", "koef2 double(8,4) not null default 0",
                         "koef3 double(8,4) not null default 0", "unique index i1(godina,mjesec)"}),
    };
}

// The payment-order database of Brenit. Templates keep the fields of an order.
Statements paymentOrderTables() {
    // virman and avirman are both built from this one column list with the same index entries,
    // i1(datum) and i2(primalac), so the two tables have identical columns in identical order.
    // vrprimid is char(6), the width of vrprim.id and of opvirm.vrprimid.
    const Columns order = {"id int(9) primary key not null auto_increment",
                           "datum date",
                           R"sql(platilac char(80) not null default "")sql",
                           R"sql(racunplatioca char(20) not null default "")sql",
                           R"sql(primalac char(80) not null default "")sql",
                           R"sql(racunprimaoca char(20) not null default "")sql",
                           R"sql(svrha char(110) not null default "")sql",
                           "iznos double(12,2) not null default 0",
                           R"sql(vrprimid char(6) not null default "")sql",
                           R"sql(pozivnabroj char(10) not null default "")sql"};
    // Five statements, the "vi" entries of the Brenit_virmani list. bazaTabele searches no list
    // for that kind, so it answers an empty name for each of these tables. vrprim and banka are
    // keyed by short texts, char(6) and char(5), with empty defaults.
    return {
        table("virman", order, {"datum", "primalac"}),
        table("avirman", order, {"datum", "primalac"}),
        table("vrprim",
              {R"sql(id char(6) primary key not null default "")sql",
               R"sql(naziv char(100) not null default "")sql", R"sql(racun char(20) not null default "")sql"},
              {"naziv"}),
        table("opvirm",
              {"id int(4) primary key not null auto_increment", R"sql(opis char(80) not null default "")sql",
               R"sql(vrprimid char(6) not null default "")sql",
               R"sql(primalac char(80) not null default "")sql",
               R"sql(racunprimaoca char(20) not null default "")sql",
               R"sql(formula varchar(500) not null default "")sql"},
              {"opis"}),
        table("banka",
              {R"sql(id char(5) primary key not null default "")sql",
               R"sql(naziv char(80) not null default "")sql", R"sql(bic char(11) not null default "")sql"},
              {"naziv"}),
    };
}

} // namespace

// The map is keyed by table name with std::less<> as its comparator, so lookups by string_view
// need no temporary string. It is built on the first call, and the same object is handed out from
// then on. C++ initializes a function-local static only once, also when several threads make that
// first call together.
const std::map<std::string, std::string, std::less<>>& creationStatements() {
    // An immediately invoked lambda lets the static be const and still be put together in several
    // steps.
    static const auto statements = [] {
        // The literal statements go in first. merge keeps a key that is already present, so a name
        // written both literally and in one of the groups below would keep its literal statement.
        auto all = verbatimTables();
        // The groups are merged in this order, so for a name that two groups share, the earlier
        // group wins and the later statement is dropped without notice; no name is shared among
        // the groups shown. The loop variable is a copy because the elements of an
        // initializer_list are const, and merge has to take nodes out of its argument.
        for (auto group : {salesTables(), bookTables(), ledgerTables(), stockTables(), cashRegisterTables(),
                           payrollTables(), paymentOrderTables()}) {
            // merge moves each node whose key is new into all without copying its strings. The
            // nodes left behind are freed when group goes out of scope at the end of the
            // iteration.
            all.merge(group);
        }
        // Holds one entry for each distinct table name, 76 in all: ten literal, sixteen sales,
        // eleven book, fifteen ledger, five stock, two cash-register, twelve payroll and five
        // payment-order statements.
        return all;
    }();
    // Callers get a reference to the one static map and read it; nothing after this point changes
    // it.
    return statements;
}

} // namespace velmora
