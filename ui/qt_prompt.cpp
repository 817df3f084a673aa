/*
 * Answers the program's prompts with modal Qt dialogs over parent_ titled "Velmora", with every
 * text first passed through asDialogText.
 */
#include "ui/qt_prompt.h"

#include <QInputDialog>
#include <QMessageBox>

namespace velmora::ui {

QString asDialogText(const std::string& text) {
    QString converted = QString::fromStdString(text);
    // CR LF is replaced before lone CR. In the other order "a\r\nb" would become "a\n\nb", with an
    // extra empty line.
    converted.replace("\r\n", "\n");
    converted.replace('\r', '\n');
    return converted;
}

void QtPrompt::message(const std::string& text) {
    QMessageBox::information(parent_, QStringLiteral("Velmora"), asDialogText(text));
}

bool QtPrompt::question(const std::string& text) {
    return QMessageBox::question(parent_, QStringLiteral("Velmora"), asDialogText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtPrompt::input(const std::string& caption, const std::string& label,
                                           const std::string& initial) {
    bool ok = false;
    QString text = QInputDialog::getText(parent_, asDialogText(caption), asDialogText(label), QLineEdit::Normal,
                                         QString::fromStdString(initial), &ok);
    // Cancel gives nullopt, while an accepted empty box gives an empty string, so callers can tell
    // the two apart.
    if (!ok) return std::nullopt;
    return text.toStdString();
}

} // namespace velmora::ui
