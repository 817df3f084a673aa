/*
 * Prints a report through the platform print dialog. Printaj offers pages 1 to the report's page
 * count, then hands the chosen range to stampajStrane, which draws each page through a QtPovrsina
 * onto the printer.
 */
#include "ui/printaj.h"

#include "reports/my_rep.h"
#include "reports/pdf/page_size.h"
#include "ui/qt_povrsina.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

namespace velmora::ui {

bool Printaj(reports::TMyRep& rep, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // A report that counts no pages still offers page 1, so the dialog's range never ends below
    // its start.
    const int strana = std::max(rep.brojStrana(), 1);
    QPrintDialog dijalog(&printer, parent);
    dijalog.setMinMax(1, strana);
    dijalog.setFromTo(1, strana);
    dijalog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dijalog.exec() != QDialog::Accepted) return false;
    // When "all pages" is chosen, the printer's from and to pages are not read and the whole range
    // 1 to strana is printed.
    const bool raspon = printer.printRange() == QPrinter::PageRange;
    stampajStrane(rep, printer, raspon ? printer.fromPage() : 1, raspon ? printer.toPage() : strana);
    return true;
}

void stampajStrane(reports::TMyRep& rep, QPrinter& printer, int od, int doStrane) {
    // Every report is laid out on an upright page of page_size.h, whatever the paper.
    const QRect strana = printer.pageLayout().paintRectPixels(printer.resolution());
    // Dots per inch come from the printable rectangle divided by the report's page size, so the
    // page fills that rectangle on both axes.
    const int dpiX = static_cast<int>(std::lround(strana.width() / pdf::kPageWidthInches));
    const int dpiY = static_cast<int>(std::lround(strana.height() / pdf::kPageHeightInches));
    QPainter painter;
    if (!painter.begin(&printer)) return;
    QtPovrsina povrsina(painter, dpiX, dpiY);
    for (int p = od; p <= doStrane; ++p) {
        // A new sheet is started before every page except the first, so the job never opens with a
        // blank sheet.
        if (p > od) printer.newPage();
        if (!rep.CrtajStranu(povrsina, p)) break;
    }
    painter.end();
}

} // namespace velmora::ui
