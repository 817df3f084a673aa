#include "documents/lista_dokumenata.h"

#include "core/data_module.h"
#include "core/db/bulk_copy.h"
#include "core/db/data_set.h"
#include "core/prompt.h"
#include "documents/draft_registry.h"
#include "documents/prihod.h"
#include "documents/prozor_dokumenta.h"

#include <algorithm>

namespace velmora {

namespace {

const char* nijeOtpremnicaNiPredracun =
    "Selektirajte predračun ili otpremnicu da biste mogli koristiti ovu opciju!";
const char* nijeFaktura = "Selektirajte fakturu da biste mogli kreirati reklamaciju!";

std::vector<StavkaFiltera> citajListu(db::Connection& konekcija, const std::string& upit) {
    std::vector<StavkaFiltera> lista;
    const db::ResultSet redovi = konekcija.query(upit);
    lista.reserve(redovi.size());
    for (const auto& red : redovi.rows())
        lista.push_back({static_cast<int>(red[0].asInt()), red[1].asString()});
    return lista;
}

// The columns whose sign a complaint changes.
bool mijenjaZnak(const std::string& kolona) {
    static const char* kolone[] = {"kolicina", "iznos", "popust", "porez", "brojpaketa"};
    return std::any_of(std::begin(kolone), std::end(kolone), [&](const char* k) { return kolona == k; });
}

} // namespace

// The chosen document as stored, read whole (the list shows shortened texts).
struct ListaDokumenata::Izvor {
    int id = 0;
    int vdokid = 0;
    std::string extbrojdok, mjisporuke;
    db::Value partnerid, placanjeid;
};

ListaDokumenata::ListaDokumenata(TDataModule1& firma, ProzorDokumenta& prozor, Prompt& prompt,
                                 std::function<void(int)> stampaj)
    : firma_(firma), prozor_(prozor), prompt_(prompt), stampaj_(std::move(stampaj)),
      partnerTabela_(firma.izvorTabele("partner")) {
    vrste_ = citajListu(firma_.konekcija(), "select id, opis from vrstadok order by opis");
    partneri_ = citajListu(firma_.konekcija(), "select id, naziv from " + partnerTabela_ + " order by naziv");
}

void ListaDokumenata::izdvojiVrstu(bool izdvoji) {
    izdvojiVrstu_ = izdvoji;
    promjenaFiltera();
}

void ListaDokumenata::izdvojiPartnera(bool izdvoji) {
    izdvojiPartnera_ = izdvoji;
    promjenaFiltera();
}

// The filters narrow by ids, so that no text of a partner or kind reaches the statement.
void ListaDokumenata::promjenaFiltera() {
    const std::string prije = uslov_;
    std::string partner, vrsta;
    if (izdvojiPartnera_ && partner_) partner = "d.partnerid=" + std::to_string(*partner_);
    if (izdvojiVrstu_ && vrsta_) vrsta = "d.vdokid=" + std::to_string(*vrsta_);
    uslov_ = partner;
    if (!vrsta.empty()) uslov_ += (uslov_.empty() ? "" : " and ") + vrsta;
    if (uslov_.empty()) uslov_ = "True";
    if (uslov_ != prije) osvjeziPrikaz();
}

void ListaDokumenata::osvjeziPrikaz() {
    db::Connection& k = firma_.konekcija();
    // Rows that only reserve the id of a document still being written are no stored documents.
    const std::string rezervacija = k.likePrefix(DraftRegistry::placeholderPrefix);
    redovi_ = k.query(
        "select d.vdokid, left(v.opis,30) as nazivDokumenta, left(d.extbrojdok,9) as brojDokumenta, "
        "left(p.naziv,25) as kupac, left(d.mjisporuke,20) as mjestoIsporuke, d.datum, d.uiznos, d.fracbr, "
        "d.partnerid, v.ui as vdUI, d.id, d.retro, d.placanjeid, v.izvjestajid, d.extbrojdok, p.naziv as "
        "partnerNaziv, d.mjisporuke "
        "from dokument d left join " +
        partnerTabela_ + " p on d.partnerid=p.id left join vrstadok v on d.vdokid=v.id where (" + uslov_ +
        ") and not (d.vdokid=0 and ifnull(d.primjedba,'') like " + rezervacija + ")" + period_ +
        " order by " + poredak);
    ++brojUpita_;
    tekuci_ = redovi_.empty() ? -1 : 0;
}

void ListaDokumenata::postaviPeriod(const std::string& od, const std::string& doDatuma) {
    db::Connection& k = firma_.konekcija();
    period_.clear();
    if (!od.empty()) period_ += " and d.datum>=" + k.quote(od);
    if (!doDatuma.empty()) period_ += " and d.datum<=" + k.quote(doDatuma);
}

void ListaDokumenata::postaviTekuci(int red) {
    if (red >= 0 && static_cast<std::size_t>(red) < redovi_.size()) tekuci_ = red;
}

std::optional<int> ListaDokumenata::izabraniId() const {
    if (tekuci_ < 0) return std::nullopt;
    return static_cast<int>(redovi_.at(static_cast<std::size_t>(tekuci_), "id").asInt());
}

void ListaDokumenata::ok() {
    if (izabraniId()) ishod_ = IshodListe::Ok;
}

std::optional<ListaDokumenata::Izvor> ListaDokumenata::procitajIzvor() {
    const auto id = izabraniId();
    if (!id) return std::nullopt;
    const db::ResultSet r = firma_.konekcija().query(
        "select vdokid, extbrojdok, mjisporuke, partnerid, placanjeid from dokument where id=" +
        std::to_string(*id));
    if (r.empty()) {
        prompt_.message("Dokument " + std::to_string(*id) + " više ne postoji.");
        return std::nullopt;
    }
    Izvor izvor;
    izvor.id = *id;
    izvor.vdokid = static_cast<int>(r.at(0, "vdokid").asInt());
    izvor.extbrojdok = r.at(0, "extbrojdok").asString();
    izvor.mjisporuke = r.at(0, "mjisporuke").asString();
    izvor.partnerid = r.at(0, "partnerid");
    izvor.placanjeid = r.at(0, "placanjeid");
    return izvor;
}

bool ListaDokumenata::kreirajReklamaciju() {
    const auto izvor = procitajIzvor();
    if (!izvor) return false;
    if (izvor->vdokid != prozor_.postavke().faktura_ID) {
        prompt_.message(nijeFaktura);
        return false;
    }
    if (izvor->partnerid.isNull() || izvor->placanjeid.isNull()) {
        prompt_.message("Izabrana faktura nema partnera ili način plaćanja; reklamacija nije kreirana.");
        return false;
    }
    kreiraj(*izvor, prozor_.postavke().reklamacija_ID, true);
    return true;
}

bool ListaDokumenata::kreirajFakturu() {
    const auto izvor = procitajIzvor();
    if (!izvor) return false;
    const PostavkeDokumenta& p = prozor_.postavke();
    if (izvor->vdokid != p.otpremnica_ID && izvor->vdokid != p.predracun_ID) {
        prompt_.message(nijeOtpremnicaNiPredracun);
        return false;
    }
    const int novi = kreiraj(*izvor, p.faktura_ID, false);
    if (izvor->vdokid == p.otpremnica_ID) prozor_.fakturisiOtpremnicuPriAzuriranju(novi, izvor->id);
    return true;
}

void ListaDokumenata::stampajIzabrani() {
    if (const auto id = izabraniId(); id && stampaj_) stampaj_(*id);
}

// A new document of kind `vrsta` from the source: its header rules run as for any new
// document (KIF number, document number, partner), it starts without a fiscal receipt, and
// it carries the source's full number in its remark and the source's delivery place.
int ListaDokumenata::kreiraj(const Izvor& izvor, int vrsta, bool reklamacija) {
    const PostavkeDokumenta& p = prozor_.postavke();
    prozor_.zapocniNoviDokument();
    db::DataSet& z = prozor_.zaglavlje();
    z.setField("vdokid", db::Value::of(std::int64_t{vrsta}));
    prozor_.izlazIzVrsteDokumenta();
    z.setField("partnerid", izvor.partnerid);
    z.setField("placanjeid", izvor.placanjeid);
    z.setField("fracbr", db::Value::of(std::int64_t{0}));
    const std::string prefiks = reklamacija                       ? "Na osnovu fakture br."
                                : izvor.vdokid == p.otpremnica_ID ? "Na osnovu otpremnice br."
                                                                  : "Na osnovu predračuna br.";
    z.setField("opis", prefiks + izvor.extbrojdok);
    z.setField("mjisporuke", izvor.mjisporuke);
    prozor_.izlazIzDatuma();
    prozor_.izlazIzPartnera();
    prozor_.potvrdiZaglavlje();
    const int novi = static_cast<int>(z.field("id").asInt());
    kopirajStavke(izvor.id, novi, reklamacija);
    const std::string id = std::to_string(novi);
    RekalkUkupno(prozor_.radnaKonekcija(), id, prozor_.obavjestenja());
    RekalkPrihod(prozor_.radnaKonekcija(), id, p.defOsnovPrihodaZaKontKIF, prozor_.obavjestenja());
    prozor_.otvoriKreiraniDokument(novi);
    ishod_ = IshodListe::Odustao; // "Ispravi" must not go on to correct the chosen document
    return novi;
}

// The article items of the source into the new working copy, in their order, each with a
// new id; a complaint changes the sign of the quantities and amounts. Services are not taken.
void ListaDokumenata::kopirajStavke(int izvorId, int noviId, bool promijeniZnak) {
    std::string kolone;
    for (const db::Column& kolona : prozor_.radneStavke().columns()) {
        if (!kolone.empty()) kolone += ",";
        if (kolona.name == "id")
            kolone += "null as id";
        else if (kolona.name == "dokumentid")
            kolone += std::to_string(noviId) + " as dokumentid";
        else if (promijeniZnak && mijenjaZnak(kolona.name))
            kolone += "0-" + kolona.name + " as " + kolona.name;
        else
            kolone += kolona.name;
    }
    db::copyQueryToTable(firma_.konekcija(),
                         "select " + kolone + " from artdok where dokumentid=" + std::to_string(izvorId) +
                             " order by id asc",
                         prozor_.radnaKonekcija(), "artdok");
}

} // namespace velmora
