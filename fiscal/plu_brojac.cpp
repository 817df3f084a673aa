#include "fiscal/plu_brojac.h"

#include "core/global_tables.h"

#include <stdexcept>

namespace velmora::fiscal {

PluBrojacUPostavkama::PluBrojacUPostavkama(db::Connection& globalna, std::string id, int zadnji, int pocetak)
    : globalna_(globalna), id_(std::move(id)), zadnji_(zadnji), pocetak_(pocetak) {}

int PluBrojacUPostavkama::uzmi(int koliko) {
    if (koliko < 1 || koliko > zadnji_ - pocetak_) throw std::invalid_argument("neispravan broj PLU brojeva");
    const std::string tabela = globalTable("gparametri");
    const std::string id = globalna_.quote(id_);
    const std::string n = std::to_string(koliko);
    const std::string pocetak = std::to_string(pocetak_);
    globalna_.execute("insert ignore into " + tabela + "(id,value) values(" + id + ",'" + pocetak + "')");
    // One statement reads and moves the counter, so no other workstation sees the same value;
    // a block that would pass the end of the range starts again at its beginning.
    globalna_.execute("update " + tabela + " set value = last_insert_id(if(cast(value as unsigned) + " + n +
                      " > " + std::to_string(zadnji_) + ", " + pocetak + " + " + n +
                      ", cast(value as unsigned) + " + n + ")) where id = " + id);
    db::ResultSet rs = globalna_.query("select last_insert_id() as zadnji");
    return static_cast<int>(rs.at(0, "zadnji").asInt()) - koliko + 1;
}

void PluBrojacUPostavkama::ponisti() {
    const std::string tabela = globalTable("gparametri");
    const std::string id = globalna_.quote(id_);
    const std::string pocetak = "'" + std::to_string(pocetak_) + "'";
    globalna_.execute("insert into " + tabela + "(id,value) values(" + id + "," + pocetak +
                      ") on duplicate key update value = " + pocetak);
}

} // namespace velmora::fiscal
