/*
 * Extends the catalogue window with a command that copies the current report, and with saving and
 * loading of the `defiz` items next to the report table. Each table action handles the items file
 * first and then always runs the base action. A failure with the items therefore only shows a
 * message.
 */
#include "reports/az_izvjestaj.h"

#include "core/db/dump.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "reports/prenos_definicija.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmora::reports {

TFormAzIzvjestaj::TFormAzIzvjestaj(db::DataSet& izvjestaji, db::Connection& konekcija, Prompt& prompt,
                                   std::string vlastitaBaza)
    : catalogue::TFormAzTab(izvjestaji, konekcija, prompt, naslovProzora),
      vlastitaBaza_(std::move(vlastitaBaza)) {
    postaviPrvoPolje("naziv");
}

std::vector<catalogue::KomandaProzora> TFormAzIzvjestaj::komande() {
    return {{"kopiraj izvještaj u sve ostale firme", "", true, [this] { kopirajUSveFirme(); }}};
}

bool TFormAzIzvjestaj::kopirajUSveFirme() {
    // With no current row, nothing is copied and the command returns false.
    if (podaci().isEmpty()) return false;
    const int id = static_cast<int>(podaci().field("id").asInt());
    return kopirajIzvjestajUSveFirme(konekcija(), vlastitaBaza_, id, prompt(),
                                     [this](const std::string& red) {
                                         // The log is optional; without one, the copy's lines are
                                         // dropped.
                                         if (dnevnik_) dnevnik_(red);
                                     });
}

std::filesystem::path TFormAzIzvjestaj::fajlStavki() const {
    return mapWindowsPath("C:\\TEVOS\\TABELE\\defiz.sql");
}

void TFormAzIzvjestaj::snimiTabelu() {
    try {
        const std::string dump = db::dumpTable(konekcija(), "defiz");
        std::filesystem::create_directories(fajlStavki().parent_path());
        std::ofstream fajl(fajlStavki(), std::ios::binary | std::ios::trunc);
        fajl << dump;
        // A failed write is turned into an exception so that it reaches the same message as a
        // failed dump.
        if (!fajl.flush()) throw std::runtime_error("write");
    } catch (const std::exception&) {
        prompt().message("GREŠKA - tabela DEFIZ!");
    }
    catalogue::TFormAzTab::snimiTabelu();
}

void TFormAzIzvjestaj::ucitajTabelu() {
    try {
        std::ifstream fajl(fajlStavki(), std::ios::binary);
        // A missing file is reported the same way as a failed restore.
        if (!fajl) throw std::runtime_error("read");
        std::ostringstream sadrzaj;
        sadrzaj << fajl.rdbuf();
        db::restoreTable(konekcija(), sadrzaj.str(), "defiz", db::RestoreMode::Replace);
    } catch (const std::exception&) {
        prompt().message("GREŠKA!");
    }
    catalogue::TFormAzTab::ucitajTabelu();
}

} // namespace velmora::reports
