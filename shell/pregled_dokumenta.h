#pragma once
// "Pregledaj" for the document of the main window: the layout of its kind is found first
// (through the chooser when the kind lists several); only then is the document stored,
// printed into "my_preview.pdf" in the data folder, and opened.

#include "reports/parametri_upita.h"

#include <functional>

namespace velmora {
class Prompt;
class TDataModule1;
} // namespace velmora

namespace velmora::reports {
class IzborIzgleda;
} // namespace velmora::reports

namespace velmora::shell {

// The open document `dokumentId` of kind `vrstaDokumenta`; `azuriraj` stores it into the
// company tables (answering false after its own message). Nothing is stored and nothing else
// is shown when the kind has no layout (its message) or the chooser is left without a
// choice. False when nothing was printed.
bool pregledajDokument(TDataModule1& firma, Prompt& prompt, reports::IzborIzgleda& izbor, int vrstaDokumenta,
                       int dokumentId, const std::function<bool()>& azuriraj);

// A stored document printed as stored (no recalculation, no working copy), in the layout of
// its kind found as above. False when nothing was printed.
bool stampajAzuriraniDokument(TDataModule1& firma, Prompt& prompt, reports::IzborIzgleda& izbor,
                              int vrstaDokumenta, int dokumentId);

} // namespace velmora::shell
