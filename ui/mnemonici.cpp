#include "ui/mnemonici.h"

namespace velmora::ui {

namespace {

// The position of the letter the caption's mnemonic goes before, -1 when none is free.
qsizetype slobodnoSlovo(const QString& natpis, const QString& zauzeta) {
    auto slobodno = [&](qsizetype i) {
        return natpis[i].isLetter() && !zauzeta.contains(natpis[i].toLower());
    };
    for (qsizetype i = 0; i < natpis.size(); ++i)
        if ((i == 0 || natpis[i - 1].isSpace()) && slobodno(i)) return i;
    for (qsizetype i = 0; i < natpis.size(); ++i)
        if (slobodno(i)) return i;
    return -1;
}

} // namespace

QStringList saMnemonicima(const QStringList& natpisi, const QString& zauzeta) {
    // A caption's own '&' is doubled, so it is shown as it is.
    auto doslovno = [](QString tekst) { return tekst.replace('&', "&&"); };
    QString uzeta = zauzeta.toLower();
    QStringList rezultat;
    for (const QString& natpis : natpisi) {
        const qsizetype i = slobodnoSlovo(natpis, uzeta);
        if (i < 0) {
            rezultat << doslovno(natpis);
            continue;
        }
        uzeta += natpis[i].toLower();
        rezultat << doslovno(natpis.left(i)) + '&' + doslovno(natpis.mid(i));
    }
    return rezultat;
}

} // namespace velmora::ui
