#include "documents/sinh_tabela.h"

#include "core/db/bulk_copy.h"
#include "core/db/connection.h"
#include "core/prompt.h"

namespace velmora::documents {

void TMySinhTabela::postavi(std::string ciljnaTabela, std::string naredba) {
    ciljnaTabela_ = std::move(ciljnaTabela);
    naredba_ = std::move(naredba);
}

std::size_t TMySinhTabela::izvrsiIPrenesi() {
    // Statements that number rows per article count with these session variables; they
    // start from nothing on every run. The reset is its own statement because a query
    // here is always a single statement.
    upit_.execute("set @num :=0, @artikalid=''");
    return db::copyQueryToTable(upit_, naredba_, punjac_, ciljnaTabela_);
}

void TMySinhTabela::izvrsi() {
    upit_.execute(naredba_);
}

void TMySinhTabela::prikaziUpit(Prompt& prompt) const {
    prompt.message(naredba_);
}

} // namespace velmora::documents
