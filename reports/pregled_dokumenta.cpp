#include "reports/pregled_dokumenta.h"

#include "core/data_module.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "documents/prozor_dokumenta.h"
#include "reports/pdf/document_opener.h"
#include "reports/stampa_dokumenta.h"

namespace velmora::reports {
namespace {

// "prodaja_5_2026." when the table is read from another database, else empty.
std::string prefiks(const TDataModule1& firma, const std::string& tabela) {
    const std::string izvor = firma.izvorTabele(tabela);
    return izvor == tabela || !izvor.ends_with("." + tabela) ? std::string() : izvor.substr(0, izvor.size() - tabela.size());
}

} // namespace

BazeIzvjestaja bazeFirme(const TDataModule1& firma) {
    BazeIzvjestaja b{firma.dbPr, firma.dbFin, firma.dbMat, firma.dbOp, {}, {}, {}};
    b.prefiksArtikal = prefiks(firma, "artikal");
    b.prefiksKonto = prefiks(firma, "konto");
    b.prefiksPartner = prefiks(firma, "partner");
    return b;
}

bool pregledajDokument(ProzorDokumenta& prozor, TDataModule1& firma, Prompt& prompt, int dokumentId) {
    if (!prozor.azurirajDokument(dokumentId)) return false;
    const auto izlaz = dataFolder() / "my_preview.pdf";
    const Parametar parametar = [&](const std::string& id) { return firma.getParam(id); };
    if (!stampajDokument(firma.konekcija(), bazeFirme(firma), parametar, prompt, dokumentId, izlaz)) return false;
    pdf::OpenWithDesktopViewer(izlaz, prompt);
    return true;
}

} // namespace velmora::reports
