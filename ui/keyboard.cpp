#include "ui/keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velmora::ui {

namespace {
bool isEditField(QObject* object) {
    return qobject_cast<QLineEdit*>(object) || qobject_cast<QComboBox*>(object) ||
           qobject_cast<QAbstractSpinBox*>(object);
}
} // namespace

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isEditField(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The editor inside an editable drop-down stands for the drop-down itself.
    if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && combo->lineEdit() == widget)
        widget = combo;
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view() && combo->view()->isVisible())
        return false; // Enter chooses in an open drop-down list
    const bool back = key->modifiers() & Qt::ShiftModifier;
    auto step = [back](QWidget* from) { return back ? from->previousInFocusChain() : from->nextInFocusChain(); };
    auto takesFocus = [widget](QWidget* candidate) {
        return candidate != widget && !widget->isAncestorOf(candidate) && !candidate->focusProxy() &&
               (candidate->focusPolicy() & Qt::TabFocus) && candidate->isVisible() && candidate->isEnabled();
    };
    QWidget* target = step(widget);
    while (target && target != widget && !takesFocus(target)) target = step(target);
    if (target && target != widget) target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

FocusHighlight::FocusHighlight(QApplication& application) : QObject(&application) {
    connect(&application, &QApplication::focusChanged, this, &FocusHighlight::focusChanged);
}

void FocusHighlight::focusChanged(QWidget*, QWidget* now) {
    if (highlighted_) highlighted_->setPalette(savedPalette_);
    highlighted_ = nullptr;
    if (!now || qobject_cast<QAbstractButton*>(now) || now->isWindow()) return;
    if (!isEditField(now) && !qobject_cast<QPlainTextEdit*>(now)) return;
    highlighted_ = now;
    savedPalette_ = now->palette();
    QPalette palette = savedPalette_;
    palette.setColor(QPalette::Base, QColor::fromRgb(highlightRgb));
    now->setPalette(palette);
}

} // namespace velmora::ui
