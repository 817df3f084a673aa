#include "ui/bosanski_qt.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <cstring>

namespace velmora::ui {

namespace {

struct Prevod {
    const char* izvorni;
    const char* bosanski;
};

// The texts of the standard buttons (context "QPlatformTheme") and of the context menus
// of line edits, text edits and spin boxes: the same source texts in every context.
constexpr Prevod prevodi[] = {
    {"OK", "U redu"},
    {"&Yes", "&Da"},
    {"&No", "&Ne"},
    {"Cancel", "Odustani"},
    {"Close", "Zatvori"},
    {"Save", "Snimi"},
    {"Apply", "Primijeni"},
    {"Abort", "Prekini"},
    {"Retry", "Pokušaj ponovo"},
    {"Ignore", "Zanemari"},
    {"&Undo", "&Poništi"},
    {"&Redo", "Po&novi"},
    {"Cu&t", "&Izreži"},
    {"&Copy", "&Kopiraj"},
    {"&Paste", "&Zalijepi"},
    {"Delete", "Obriši"},
    {"Select All", "Označi sve"},
    {"&Select All", "&Označi sve"},
    {"&Step up", "&Povećaj"},
    {"Step &down", "&Smanji"},
};

} // namespace

QString VlastitiPrevod::translate(const char*, const char* sourceText, const char*, int) const {
    if (!sourceText) return {};
    for (const Prevod& prevod : prevodi)
        if (std::strcmp(prevod.izvorni, sourceText) == 0) return QString::fromUtf8(prevod.bosanski);
    return {};
}

QString ugradiBosanskiQt(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QString ucitana;
    for (const char* jezik : {"bs", "hr"}) {
        // The exact file only: QTranslator::load would fall back to a shorter name.
        const QString datoteka = folder + QStringLiteral("/qtbase_%1.qm").arg(QLatin1String(jezik));
        if (!QFile::exists(datoteka)) continue;
        auto* prevod = new QTranslator(&application);
        if (prevod->load(datoteka) && QCoreApplication::installTranslator(prevod)) {
            ucitana = datoteka;
            break;
        }
        delete prevod;
    }
    // Installed last, so asked first: our words where a Bosnian reader would say it otherwise.
    QCoreApplication::installTranslator(new VlastitiPrevod(&application));
    return ucitana;
}

} // namespace velmora::ui
