#pragma once
// "Pregledaj" for the document of the main window: the document is stored, printed in the
// layout of its kind into "my_preview.pdf" in the data folder, and opened.

#include "reports/parametri_upita.h"

namespace velmora {
class Prompt;
class ProzorDokumenta;
class TDataModule1;
}

namespace velmora::reports {

// The database names and shared-table prefixes of the working company.
BazeIzvjestaja bazeFirme(const TDataModule1& firma);

// False (after a message) when the document could not be stored or printed.
bool pregledajDokument(ProzorDokumenta& prozor, TDataModule1& firma, Prompt& prompt, int dokumentId);

// A stored document printed as stored (no recalculation, no working copy) into
// "my_preview.pdf" in the data folder, then opened. False after a message.
bool stampajAzuriraniDokument(TDataModule1& firma, Prompt& prompt, int dokumentId);

} // namespace velmora::reports
