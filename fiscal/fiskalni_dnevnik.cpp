/*
 * Keeps the fiscal journal table. Each request is inserted with the outcome poslano before it is
 * sent, and the row id returned is later passed to upisiOdgovor or upisiIshod to settle it. The
 * constructor creates the table and the amount column when they are missing, so every method can
 * rely on both. All reading goes through procitaj, which turns rows into ZapisDnevnika with NULL
 * text read as empty strings.
 */
#include "fiscal/fiskalni_dnevnik.h"

#include "core/format_broja.h"
#include "core/table_catalogue.h"

namespace velmora::fiscal {

namespace {

// The journal keeps text; an answer that is not UTF-8 is kept with "?" for its odd bytes.
std::string validUtf8(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four. A continuation byte or any other lead gives 0 and is replaced.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = n > 0 && i + n <= bytes.size();
        for (std::size_t k = 1; ok && k < n; ++k)
            ok = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 0x2;
        // Example: a lone 0xE9 followed by 'B' claims three bytes, but 'B' is no 10xxxxxx byte. So
        // 0xE9 becomes "?" and scanning resumes at 'B'.
        if (ok) {
            out.append(bytes, i, n);
            i += n;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

std::string text(const db::Value& v) {
    return v.isNull() ? std::string() : v.asString();
}

} // namespace

bool ZapisDnevnika::neizvjestan() const {
    // These three outcomes leave open whether the device printed; every other outcome is settled.
    return ishod == ishod::poslano || ishod == ishod::bezOdgovora || ishod == ishod::neispravanBroj;
}

FiskalniDnevnik::FiskalniDnevnik(db::Connection& prodaja, std::string radnoMjesto)
    : prodaja_(prodaja), radnoMjesto_(std::move(radnoMjesto)) {
    // A company database made before the journal existed gets it on first use.
    prodaja_.execute(ddlTabele("fiskalni_dnevnik"));
    // A journal made before it kept the receipt's amount gets the column.
    if (prodaja_.query("show columns from fiskalni_dnevnik like 'iznos'").empty())
        prodaja_.execute(
            "alter table fiskalni_dnevnik add column if not exists iznos double(13,2) not null default 0");
}

int FiskalniDnevnik::upisiZahtjev(int dokumentId, const std::string& vrsta, const std::string& datoteka,
                                  const std::string& brojZahtjeva, const std::string& zahtjev, double iznos) {
    prodaja_.execute(
        "insert into fiskalni_dnevnik(dokumentid,vrsta,datoteka,brojzahtjeva,zahtjev,ishod,poslano,"
        "radnomjesto,iznos) values(" +
        std::to_string(dokumentId) + "," + prodaja_.quote(vrsta) + "," + prodaja_.quote(datoteka) + "," +
        prodaja_.quote(brojZahtjeva) + "," + prodaja_.quote(zahtjev) + "," + prodaja_.quote(ishod::poslano) +
        ",now()," + prodaja_.quote(radnoMjesto_) + "," + brojSTackom(iznos, 2) + ")");
    // This is the new row's id, which the caller keeps to settle the entry later.
    return static_cast<int>(prodaja_.lastInsertId());
}

void FiskalniDnevnik::upisiOdgovor(int id, const std::string& ishod, const std::string& odgovor,
                                   int brojRacuna) {
    // Stamps odgovoreno with the server's time, alongside the poslano time set at insert.
    prodaja_.execute("update fiskalni_dnevnik set ishod=" + prodaja_.quote(ishod) + ", odgovor=" +
                     prodaja_.quote(validUtf8(odgovor)) + ", brojracuna=" + std::to_string(brojRacuna) +
                     ", odgovoreno=now() where id=" + std::to_string(id));
}

void FiskalniDnevnik::upisiIshod(int id, const std::string& ishod) {
    prodaja_.execute("update fiskalni_dnevnik set ishod=" + prodaja_.quote(ishod) +
                     ", odgovoreno=now() where id=" + std::to_string(id));
}

// uslov is appended unchanged after the table name, so both callers quote every text value they
// put into it.
std::vector<ZapisDnevnika> FiskalniDnevnik::procitaj(const std::string& uslov) const {
    db::ResultSet rs =
        prodaja_.query("select id,dokumentid,vrsta,datoteka,brojzahtjeva,zahtjev,odgovor,ishod,"
                       "brojracuna,poslano,radnomjesto,iznos from fiskalni_dnevnik " +
                       uslov);
    std::vector<ZapisDnevnika> zapisi;
    for (std::size_t i = 0; i < rs.size(); ++i) {
        ZapisDnevnika z;
        z.id = static_cast<int>(rs.at(i, "id").asInt());
        z.dokumentId = static_cast<int>(rs.at(i, "dokumentid").asInt());
        z.vrsta = text(rs.at(i, "vrsta"));
        z.datoteka = text(rs.at(i, "datoteka"));
        z.brojZahtjeva = text(rs.at(i, "brojzahtjeva"));
        z.zahtjev = text(rs.at(i, "zahtjev"));
        z.odgovor = text(rs.at(i, "odgovor"));
        z.ishod = text(rs.at(i, "ishod"));
        z.brojRacuna = static_cast<int>(rs.at(i, "brojracuna").asInt());
        z.poslano = text(rs.at(i, "poslano"));
        z.radnoMjesto = text(rs.at(i, "radnomjesto"));
        // iznos is not null with a default of 0, so rows written before the column existed read as
        // 0.
        z.iznos = rs.at(i, "iznos").asDouble();
        zapisi.push_back(std::move(z));
    }
    return zapisi;
}

std::vector<ZapisDnevnika> FiskalniDnevnik::zapisi(int dokumentId, const std::string& vrsta) const {
    return procitaj("where dokumentid=" + std::to_string(dokumentId) + " and vrsta=" + prodaja_.quote(vrsta) +
                    " order by id");
}

std::vector<ZapisDnevnika> FiskalniDnevnik::sviZapisi() const {
    return procitaj("order by id desc");
}

} // namespace velmora::fiscal
