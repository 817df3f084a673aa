#include "shell/pregled_dokumenta.h"

#include "core/data_module.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "reports/pdf/document_opener.h"
#include "reports/stampa_dokumenta.h"

namespace velmora::reports {

bool pregledajDokument(TDataModule1& firma, Prompt& prompt, IzborIzgleda& izbor, int vrstaDokumenta,
                       int dokumentId, const std::function<bool()>& azuriraj) {
    const Parametar parametar = [&](const std::string& id) { return firma.getParam(id); };
    const auto izvjestaj = izvjestajVrste(firma.konekcija(), parametar, vrstaDokumenta, izbor, prompt);
    if (!izvjestaj) return false;
    if (!azuriraj()) return false;
    const auto izlaz = dataFolder() / "my_preview.pdf";
    if (!stampajUIzgledu(firma.konekcija(), bazeFirme(firma), parametar, prompt, *izvjestaj, dokumentId,
                         izlaz))
        return false;
    pdf::OpenWithDesktopViewer(izlaz, prompt);
    return true;
}

bool stampajAzuriraniDokument(TDataModule1& firma, Prompt& prompt, IzborIzgleda& izbor, int vrstaDokumenta,
                              int dokumentId) {
    return pregledajDokument(firma, prompt, izbor, vrstaDokumenta, dokumentId, [] { return true; });
}

} // namespace velmora::reports
