#pragma once
// The catalogue window of report definitions on screen: the generic catalogue window with a
// log under it for copying a report into the other companies.

class QWidget;

namespace velmora {
class Prompt;
class TDataModule1;
} // namespace velmora

namespace velmora::ui {

// "definicije izvještaja" of the main window: modal, over the company's `izvjestaj`, scaled
// by the window scale factor.
void otvoriAzIzvjestaj(TDataModule1& dm1, Prompt& prompt, double faktor, QWidget* roditelj);

} // namespace velmora::ui
