// The document header's partner code box: the partner's id, or its alternative code when
// partners are chosen by it.

#include "catalogue/pretraga.h"
#include "core/data_module.h"
#include "core/db/data_set.h"
#include "core/db/identifier.h"
#include "core/prompt.h"
#include "documents/prozor_dokumenta.h"

namespace velmora::documents {

std::string ProzorDokumenta::sifraPartnera() {
    return zaglavlje().field(partnerPoId2_ ? "partnerId2" : "partnerid").asString();
}

bool ProzorDokumenta::unesiSifruPartnera(const std::string& sifra) {
    if (!partnerPoId2_ || sifra.empty() || sifra == sifraPartnera()) return false;
    db::DataSet& partneri = firma_.tabela("partner");
    db::Connection& konekcija = firma_.konekcija();
    const db::ResultSet nadjeni =
        konekcija.query("select id from " + db::checkedQualifiedIdentifier(partneri.tableName()) +
                        " where id2=" + konekcija.quote(sifra) + " limit 2");
    if (nadjeni.empty()) {
        prompt_.message("Ne postoji partner sa alternativnom šifrom \"" + sifra + "\"!");
        return false;
    }
    if (nadjeni.size() > 1) {
        prompt_.message("Više partnera ima alternativnu šifru \"" + sifra +
                        "\"!\nIzaberite partnera po nazivu.");
        return false;
    }
    const db::Value id = nadjeni.at(0, "id");
    // A partner added meanwhile at another workstation is not yet among the rows the
    // header's partner look-ups read.
    if (!partneri.locate("id", id)) partneri.refresh();
    zaglavlje().setField("partnerid", id);
    izlazIzPartnera();
    return true;
}

catalogue::PostavkePretrage ProzorDokumenta::pretragaIzSifrePartnera(const std::string& tekst) {
    const std::string izvor = firma_.izvorTabele("partner");
    if (!partnerPoId2_) return catalogue::setPartner(izvor, zaglavlje().field("partnerNaziv").asString());
    catalogue::PostavkePretrage postavke = catalogue::setPartner(izvor, tekst);
    for (std::size_t k = 0; k < postavke.kljucevi.size(); ++k)
        if (postavke.kljucevi[k].kolona == "id2") postavke.kljuc = static_cast<int>(k);
    return postavke;
}

} // namespace velmora::documents
