#include "documents/kif.h"

#include "core/db/connection.h"
#include "core/db/data_set.h"

#include <charconv>

namespace velmora::documents {

namespace {

// Kinds 101 to 103 can be members, but the KIF queries have only ever listed kinds up to
// 100; the text keeps to that.
constexpr int najvecaUTekstu = 100;

// The month of a date field as the server writes it ("2024-03-31"); 0 when it has none.
int mjesecDatuma(const std::string& datum) {
    if (datum.size() < 7 || datum[4] != '-') return 0;
    int mjesec = 0;
    auto [end, ec] = std::from_chars(datum.data() + 5, datum.data() + 7, mjesec);
    return ec == std::errc() && end == datum.data() + 7 && mjesec >= 1 && mjesec <= 12 ? mjesec : 0;
}

} // namespace

void KifVrste::setVrsteDokZaKIF(int fakturaId, int reklamacijaId) {
    vrste_.reset();
    for (int id : {fakturaId, reklamacijaId})
        if (id >= 0 && static_cast<std::size_t>(id) < vrste_.size()) vrste_.set(static_cast<std::size_t>(id));
    tekst_ = "(";
    for (int id = 0; id <= najvecaUTekstu; ++id) {
        if (!vrste_.test(static_cast<std::size_t>(id))) continue;
        if (tekst_.size() > 1) tekst_ += ',';
        tekst_ += std::to_string(id);
    }
    tekst_ += ')';
}

bool KifVrste::sadrzi(int vdokid) const {
    return vdokid >= 0 && static_cast<std::size_t>(vdokid) < vrste_.size() &&
           vrste_.test(static_cast<std::size_t>(vdokid));
}

int dajNoviBrojKIFa(db::Connection& firme, int dokumentId) {
    db::ResultSet rezultat = firme.query(
        "select max(kif_rbr) as maksbroj from dokument where kif_id=1 and id<>" + std::to_string(dokumentId));
    std::int64_t maksimum = rezultat.empty() ? 0 : rezultat.at(0, "maksbroj").asInt();
    return static_cast<int>(maksimum) + 1;
}

void odrediBrojKIFa(db::DataSet& zaglavlje, db::Connection& firme, const KifVrste& vrste) {
    if (!vrste.sadrzi(static_cast<int>(zaglavlje.field("vdokid").asInt()))) {
        zaglavlje.setField("kif_id", db::Value::of(std::int64_t{0}));
        zaglavlje.setField("kif_rbr", db::Value::of(std::int64_t{0}));
        return;
    }
    // A document keeps its number when it is edited, and so does a number typed by hand.
    if (zaglavlje.field("kif_id").asInt() != 0 && zaglavlje.field("kif_rbr").asInt() != 0) return;
    int dokumentId = static_cast<int>(zaglavlje.field("id").asInt());
    zaglavlje.setField("kif_id", db::Value::of(std::int64_t{1}));
    zaglavlje.setField("kif_rbr", db::Value::of(std::int64_t{dajNoviBrojKIFa(firme, dokumentId)}));
}

void odrediMjesecKIFa(db::DataSet& zaglavlje) {
    if (zaglavlje.field("kif_mjesec").asInt() != 0) return;
    int mjesec = mjesecDatuma(zaglavlje.field("datum").asString());
    if (mjesec != 0) zaglavlje.setField("kif_mjesec", db::Value::of(std::int64_t{mjesec}));
}

std::string mjesecKIFa(std::string_view alias) {
    std::string a = alias.empty() ? std::string() : std::string(alias) + ".";
    return "if(ifnull(" + a + "kif_mjesec,0)<>0," + a + "kif_mjesec,MONTH(" + a + "datum))";
}

} // namespace velmora::documents
