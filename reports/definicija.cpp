/*
 * Loads a report definition by reading its `izvjestaj` row and every `defiz` item that points at
 * it through `iid`. Each column is copied into the matching field. Numeric columns that may be
 * empty come back as `std::optional`, so an unset value stays distinct from zero. Yes/no columns
 * are compared against the text "da".
 */
#include "reports/definicija.h"

#include "core/db/connection.h"

#include <string_view>

namespace velmora::reports {
namespace {

std::optional<double> mozdaBroj(const db::ResultSet& rs, std::size_t r, std::string_view kolona) {
    const db::Value& v = rs.at(r, kolona);
    if (v.isNull()) return std::nullopt;
    return v.asDouble();
}

// Only the exact text "da" counts as true; "DA", an empty value or any other text is false. Only
// the first row is read.
bool da(const db::ResultSet& rs, std::string_view kolona) { return rs.at(0, kolona).asString() == "da"; }

StavkaIzvjestaja procitajStavku(const db::ResultSet& rs, std::size_t r) {
    auto tekst = [&](std::string_view k) { return rs.at(r, k).asString(); };
    auto broj = [&](std::string_view k) { return rs.at(r, k).asDouble(); };
    StavkaIzvjestaja s;
    s.id = static_cast<int>(rs.at(r, "id").asInt());
    const std::string sekcija = tekst("sekcija");
    // An empty section falls back to 'd'. Otherwise only the first character is kept, so "header"
    // would count as 'h'.
    s.sekcija = sekcija.empty() ? 'd' : sekcija.front();
    s.opis = tekst("opis");
    s.opfmt = tekst("opfmt");
    s.prikaziopis = tekst("prikaziopis");
    s.atribut = tekst("atribut");
    s.kljuc = tekst("kljuc");
    s.akfmt = tekst("akfmt");
    s.imefonta = tekst("imefonta");
    s.stilfonta = tekst("stilfonta");
    s.velfonta = broj("velfonta");
    s.linetype = tekst("linetype");
    s.lx = mozdaBroj(rs, r, "lx");
    s.ly = mozdaBroj(rs, r, "ly");
    s.ltox = mozdaBroj(rs, r, "ltox");
    s.ltoy = mozdaBroj(rs, r, "ltoy");
    s.brushcolor = tekst("brushcolor");
    s.xpos = broj("xpos");
    s.ypos = broj("ypos");
    s.sirina = broj("sirina");
    s.redova = static_cast<int>(rs.at(r, "redova").asInt());
    s.vrvpomak = broj("vrvpomak");
    s.spejsing = mozdaBroj(rs, r, "spejsing");
    return s;
}

} // namespace

DefinicijaIzvjestaja ucitajDefiniciju(db::Connection& conn, int id) {
    // The id enters the statements only as digits from `std::to_string`, so no other text reaches
    // these queries.
    const std::string broj = std::to_string(id);
    db::ResultSet glava = conn.query("select * from izvjestaj where id=" + broj);
    // A missing row is inserted with only its id and read again, so the fields below always have a
    // row 0. The other columns take what the table gives a new row.
    if (glava.empty()) {
        conn.execute("insert into izvjestaj(id) values(" + broj + ")");
        glava = conn.query("select * from izvjestaj where id=" + broj);
    }
    DefinicijaIzvjestaja d;
    d.id = id;
    d.naziv = glava.at(0, "naziv").asString();
    d.stranicenje.detRps = static_cast<int>(glava.at(0, "det_rps").asInt());
    d.stranicenje.detRpsMax = static_cast<int>(glava.at(0, "det_rps_max").asInt());
    d.stranicenje.svakaStrH = da(glava, "svakastrh");
    d.stranicenje.svakaStrF = da(glava, "svakastrf");
    d.stranicenje.razmakD = glava.at(0, "razmakd").asDouble();
    d.stranicenje.dioStrD = glava.at(0, "diostrd").asDouble();
    d.logotip = da(glava, "logotip");
    d.brstrane = da(glava, "brstrane");
    d.poloziStranu = da(glava, "polozi_stranu");
    d.logox = glava.at(0, "logox").asDouble();
    d.logoy = glava.at(0, "logoy").asDouble();
    d.diostrh = glava.at(0, "diostrh").asDouble();
    d.diostrf = glava.at(0, "diostrf").asDouble();
    d.upith = glava.at(0, "upith").asString();
    d.upitd = glava.at(0, "upitd").asString();
    d.upitf = glava.at(0, "upitf").asString();
    d.putdoslike = glava.at(0, "putdoslike").asString();

    const db::ResultSet stavke = conn.query("select * from defiz where iid=" + broj + " order by sekcija, id");
    for (std::size_t r = 0; r < stavke.size(); ++r) d.stavke.push_back(procitajStavku(stavke, r));
    return d;
}

} // namespace velmora::reports
