#pragma once
// Printing the loaded report on a printer: the print dialog with the page range, then every
// chosen page drawn at the printer's resolution.

class QPrinter;
class QWidget;

namespace velmora::reports {
class TMyRep;
}

namespace velmora::ui {

// Printaj: false when the dialog was cancelled. The report has its pages counted.
bool Printaj(reports::TMyRep& rep, QWidget* parent);

// Pages `od` to `doStrane` of the report on a printer already set up; the job ends also
// when a page fails.
void stampajStrane(reports::TMyRep& rep, QPrinter& printer, int od, int doStrane);

} // namespace velmora::ui
