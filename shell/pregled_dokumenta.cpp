/*
 * Runs the preview steps in order: find the layout, store the document, print it to a fixed file,
 * open that file. It stops at the first step that answers false. stampajAzuriraniDokument takes
 * the same path with a store step that always succeeds.
 */
#include "shell/pregled_dokumenta.h"

#include "core/data_module.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "reports/pdf/document_opener.h"
#include "reports/stampa_dokumenta.h"

namespace velmora::shell {

bool pregledajDokument(TDataModule1& firma, Prompt& prompt, reports::IzborIzgleda& izbor, int vrstaDokumenta,
                       int dokumentId, const std::function<bool()>& azuriraj) {
    // Wraps the company's getParam as the parameter callback that both report calls use.
    const reports::Parametar parametar = [&](const std::string& id) { return firma.getParam(id); };
    const auto izvjestaj =
        reports::izvjestajVrste(firma.konekcija(), parametar, vrstaDokumenta, izbor, prompt);
    if (!izvjestaj) return false;
    if (!azuriraj()) return false;
    // Every preview overwrites this same file in the data folder.
    const auto izlaz = dataFolder() / "my_preview.pdf";
    if (!reports::stampajUIzgledu(firma.konekcija(), reports::bazeFirme(firma), parametar, prompt, *izvjestaj,
                                  dokumentId, izlaz))
        return false;
    pdf::OpenWithDesktopViewer(izlaz, prompt);
    return true;
}

bool stampajAzuriraniDokument(TDataModule1& firma, Prompt& prompt, reports::IzborIzgleda& izbor,
                              int vrstaDokumenta, int dokumentId) {
    return pregledajDokument(firma, prompt, izbor, vrstaDokumenta, dokumentId, [] { return true; });
}

} // namespace velmora::shell
