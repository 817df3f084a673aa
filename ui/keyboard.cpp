/*
 * Keyboard helpers for the whole UI. EnterAsTab is an event filter that turns Enter in line edits,
 * combo boxes and spin boxes into a move to the next focusable control, or the previous one with
 * Shift. Controls marked by postaviVlastitiEnter are exempt. fokusDalje makes that move along the
 * focus chain. FocusHighlight follows the application's focus changes and tints the focused edit
 * field, restoring the previous field's palette.
 */
#include "ui/keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace velmora::ui {

namespace {
// Text edits are not counted here, so EnterAsTab leaves Enter to them.
bool isEditField(QObject* object) {
    return qobject_cast<QLineEdit*>(object) || qobject_cast<QComboBox*>(object) ||
           qobject_cast<QAbstractSpinBox*>(object);
}
} // namespace

void postaviVlastitiEnter(QWidget* kontrola) {
    kontrola->setProperty(vlastitiEnter, true);
}

bool fokusDalje(QWidget* od, bool nazad) {
    // The editor inside an editable drop-down stands for the drop-down itself.
    if (auto* combo = qobject_cast<QComboBox*>(od->parentWidget()); combo && combo->lineEdit() == od)
        od = combo;
    auto step = [nazad](QWidget* from) {
        return nazad ? from->previousInFocusChain() : from->nextInFocusChain();
    };
    auto takesFocus = [od](QWidget* candidate) {
        // A candidate must differ from od, must not be inside it (which skips a combo's own
        // editor), must have no focus proxy, must accept Tab focus, and must be visible and
        // enabled.
        return candidate != od && !od->isAncestorOf(candidate) && !candidate->focusProxy() &&
               (candidate->focusPolicy() & Qt::TabFocus) && candidate->isVisible() && candidate->isEnabled();
    };
    QWidget* target = step(od);
    // The loop stops if the walk comes back to od, so a window with no other candidate returns
    // false instead of looping forever.
    while (target && target != od && !takesFocus(target))
        target = step(target);
    if (!target || target == od) return false;
    target->setFocus(nazad ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the event continue to the watched object.
    if (event->type() != QEvent::KeyPress || !isEditField(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The editor inside an editable drop-down stands for the drop-down itself.
    if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && combo->lineEdit() == widget)
        widget = combo;
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view() && combo->view()->isVisible())
        return false; // Enter chooses in an open drop-down list
    // Marked controls receive Enter themselves.
    if (widget->property(vlastitiEnter).toBool()) return false;
    // Enter is consumed even when fokusDalje finds no control to move to.
    fokusDalje(widget, key->modifiers() & Qt::ShiftModifier);
    return true;
}

FocusHighlight::FocusHighlight(QApplication& application) : QObject(&application) {
    connect(&application, &QApplication::focusChanged, this, &FocusHighlight::focusChanged);
}

void FocusHighlight::focusChanged(QWidget*, QWidget* now) {
    // The previously tinted field gets its saved palette back on every focus change, before
    // anything else is checked.
    if (highlighted_) highlighted_->setPalette(savedPalette_);
    highlighted_ = nullptr;
    // Buttons, whole windows and focus leaving the application get no tint.
    if (!now || qobject_cast<QAbstractButton*>(now) || now->isWindow()) return;
    if (!isEditField(now) && !qobject_cast<QPlainTextEdit*>(now) && !qobject_cast<QTextEdit*>(now)) return;
    highlighted_ = now;
    savedPalette_ = now->palette();
    QPalette palette = savedPalette_;
    palette.setColor(QPalette::Base, QColor::fromRgb(highlightRgb));
    // A drop-down that cannot be typed in is drawn as a button.
    if (qobject_cast<QComboBox*>(now)) palette.setColor(QPalette::Button, QColor::fromRgb(highlightRgb));
    now->setPalette(palette);
}

} // namespace velmora::ui
