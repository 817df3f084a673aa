#pragma once
// Mnemonics for the captions of one menu: each caption gets an '&' before a letter no other
// caption of the menu uses, so Alt (or the letter in an open menu) reaches every command.

#include <QString>
#include <QStringList>

namespace velmora::ui {

// The captions with their mnemonics, in the same order. The first letter of a word is
// preferred, then any letter; letters in `zauzeta` (taken by shortcuts) are passed over,
// and a caption with no free letter stays as it is.
QStringList saMnemonicima(const QStringList& natpisi, const QString& zauzeta = {});

// A caption as the logic names the command: without the mnemonic the view added.
inline QString bezMnemonika(QString natpis) {
    return natpis.remove('&');
}

} // namespace velmora::ui
