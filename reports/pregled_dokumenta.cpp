/*
 * Connects the main window's document to printing. The document is stored first, then printed from
 * the database into a fixed preview file in the data folder, and handed to the desktop viewer.
 * Each step returns false as soon as one fails, so a document that could not be stored is never
 * printed.
 */
#include "reports/pregled_dokumenta.h"

#include "core/data_module.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "documents/prozor_dokumenta.h"
#include "reports/pdf/document_opener.h"
#include "reports/stampa_dokumenta.h"

namespace velmora::reports {

BazeIzvjestaja bazeFirme(const TDataModule1& firma) {
    // The three trailing members start empty; postaviPrefikse then gets the company's sources.
    BazeIzvjestaja b{firma.dbPr, firma.dbFin, firma.dbMat, firma.dbOp, {}, {}, {}};
    postaviPrefikse(b, firma.izvori());
    return b;
}

bool pregledajDokument(ProzorDokumenta& prozor, TDataModule1& firma, Prompt& prompt, int dokumentId) {
    if (!prozor.azurirajDokument(dokumentId)) return false;
    return stampajAzuriraniDokument(firma, prompt, dokumentId);
}

bool stampajAzuriraniDokument(TDataModule1& firma, Prompt& prompt, int dokumentId) {
    const auto izlaz = dataFolder() / "my_preview.pdf";
    // Parameters are looked up through the company module one id at a time, as the print asks for
    // them.
    const Parametar parametar = [&](const std::string& id) { return firma.getParam(id); };
    if (!stampajDokument(firma.konekcija(), bazeFirme(firma), parametar, prompt, dokumentId, izlaz)) return false;
    pdf::OpenWithDesktopViewer(izlaz, prompt);
    return true;
}

} // namespace velmora::reports
