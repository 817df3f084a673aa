#include "documents/lista_dokumenata.h"

#include "core/data_module.h"
#include "core/db/bulk_copy.h"
#include "core/db/data_set.h"
#include "core/prompt.h"
#include "documents/draft_registry.h"
#include "documents/prihod.h"
#include "documents/prozor_dokumenta.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace velmora::documents {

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

namespace {

// The list's columns: the expression over the document d, its partner p and its kind v, and
// the name it is read by.
struct KolonaListe {
    const char* izraz;
    const char* ime;
};
const KolonaListe koloneListe[] = {
    {"d.vdokid", "vdokid"},
    {"left(v.opis,30)", "nazivDokumenta"},
    {"left(d.extbrojdok,9)", "brojDokumenta"},
    {"left(p.naziv,25)", "kupac"},
    {"left(d.mjisporuke,20)", "mjestoIsporuke"},
    {"d.datum", "datum"},
    {"d.uiznos", "uiznos"},
    {"d.fracbr", "fracbr"},
    {"d.partnerid", "partnerid"},
    {"v.ui", "vdUI"},
    {"d.id", "id"},
    {"d.retro", "retro"},
    {"d.placanjeid", "placanjeid"},
    {"v.izvjestajid", "izvjestajid"},
    {"d.extbrojdok", "extbrojdok"},
    {"p.naziv", "partnerNaziv"},
    {"d.mjisporuke", "mjisporuke"},
};

// The order of the list turned round, for reading blocks from its end.
std::string obrnutiPoredak() {
    std::string obrnut = ListaDokumenata::poredak;
    for (std::size_t i = 0; (i = obrnut.find(" desc", i)) != std::string::npos;)
        obrnut.replace(i, 5, " asc");
    return obrnut;
}

} // namespace

const std::vector<std::string>& ListaDokumenata::kolone() {
    static const std::vector<std::string> imena = [] {
        std::vector<std::string> v;
        for (const KolonaListe& k : koloneListe)
            v.emplace_back(k.ime);
        return v;
    }();
    return imena;
}

int ListaDokumenata::indeksKolone(std::string_view ime) {
    const auto& imena = kolone();
    for (std::size_t i = 0; i < imena.size(); ++i)
        if (imena[i] == ime) return static_cast<int>(i);
    return -1;
}

// The documents the list shows: the filters and the period, without the rows that only
// reserve the id of a document still being written. Written so that the server answers it
// from the indexes on the date, number and kind (with the partner or the kind in front).
std::string ListaDokumenata::uslovListe() const {
    db::Connection& k = firma_.konekcija();
    return "(" + uslov_ + ")" + period_ +
           " and d.id not in (select id from dokument where vdokid=0 and primjedba like " +
           k.likePrefix(DraftRegistry::placeholderPrefix) + ")";
}

void ListaDokumenata::osvjeziPrikaz() {
    const db::ResultSet broj =
        firma_.konekcija().query("select count(*) from dokument d where " + uslovListe());
    brojRedova_ = broj.empty() ? 0 : static_cast<std::size_t>(broj.rows()[0][0].asInt());
    blokovi_.clear();
    ++brojUpita_;
    tekuci_ = brojRedova_ == 0 ? -1 : 0;
    if (brojRedova_ > 0) procitajBlok(0);
}

// One block: the ids of its rows are found in the index alone (from the nearer end of the
// list), then only those rows are read with their partner and kind.
void ListaDokumenata::procitajBlok(std::size_t blok) const {
    const std::size_t pocetak = blok * velicinaBloka_;
    if (pocetak >= brojRedova_) return;
    const std::size_t broj = std::min(velicinaBloka_, brojRedova_ - pocetak);
    const bool odKraja = pocetak + broj / 2 > brojRedova_ / 2;
    const std::size_t preskoci = odKraja ? brojRedova_ - pocetak - broj : pocetak;
    std::string kolone;
    for (const KolonaListe& k : koloneListe)
        kolone += std::string(kolone.empty() ? "" : ", ") + k.izraz + " as " + k.ime;
    const std::string poredak = ListaDokumenata::poredak;
    const std::string spojeno =
        " left join " + partnerTabela_ + " p on d.partnerid=p.id left join vrstadok v on d.vdokid=v.id";
    // A block that is the whole list is read in one pass.
    const bool cijela = broj == brojRedova_;
    db::ResultSet r = firma_.konekcija().query(
        cijela ? "select " + kolone + " from dokument d" + spojeno + " where " + uslovListe() + " order by " +
                     poredak
               : "select " + kolone + " from (select d.id from dokument d where " + uslovListe() +
                     " order by " + (odKraja ? obrnutiPoredak() : poredak) + " limit " +
                     std::to_string(broj) + " offset " + std::to_string(preskoci) +
                     ") s join dokument d on d.id=s.id" + spojeno + " order by " + poredak);
    ++brojCitanja_;
    // Keep the blocks nearest to this one.
    while (blokovi_.size() >= najviseBlokova) {
        const auto daljina = [blok](std::size_t b) { return b > blok ? b - blok : blok - b; };
        const auto prvi = blokovi_.begin();
        const auto zadnji = std::prev(blokovi_.end());
        blokovi_.erase(daljina(prvi->first) > daljina(zadnji->first) ? prvi : zadnji);
    }
    blokovi_[blok] = std::move(r.rows());
}

const std::vector<db::Value>* ListaDokumenata::red(std::size_t red) const {
    if (red >= brojRedova_) throw std::out_of_range("Red " + std::to_string(red) + " nije u listi.");
    const std::size_t blok = red / velicinaBloka_;
    auto b = blokovi_.find(blok);
    if (b == blokovi_.end()) {
        procitajBlok(blok);
        b = blokovi_.find(blok);
    }
    const std::size_t uBloku = red % velicinaBloka_;
    return uBloku < b->second.size() ? &b->second[uBloku] : nullptr;
}

const db::Value& ListaDokumenata::polje(std::size_t red, int kolona) const {
    static const db::Value prazno;
    if (kolona < 0 || static_cast<std::size_t>(kolona) >= std::size(koloneListe))
        throw std::out_of_range("Lista nema kolonu " + std::to_string(kolona) + ".");
    const std::vector<db::Value>* r = this->red(red);
    return r ? (*r)[static_cast<std::size_t>(kolona)] : prazno;
}

const db::Value& ListaDokumenata::polje(std::size_t red, std::string_view kolona) const {
    const int i = indeksKolone(kolona);
    if (i < 0) throw std::out_of_range("Lista nema kolonu " + std::string(kolona) + ".");
    return polje(red, i);
}

void ListaDokumenata::postaviPeriod(const std::string& od, const std::string& doDatuma) {
    db::Connection& k = firma_.konekcija();
    period_.clear();
    if (!od.empty()) period_ += " and d.datum>=" + k.quote(od);
    if (!doDatuma.empty()) period_ += " and d.datum<=" + k.quote(doDatuma);
}

void ListaDokumenata::postaviTekuci(int red) {
    if (red >= 0 && static_cast<std::size_t>(red) < brojRedova_) tekuci_ = red;
}

std::optional<int> ListaDokumenata::izabraniId() const {
    if (tekuci_ < 0) return std::nullopt;
    const db::Value& id = polje(static_cast<std::size_t>(tekuci_), "id");
    if (id.isNull()) return std::nullopt;
    return static_cast<int>(id.asInt());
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

} // namespace velmora::documents
