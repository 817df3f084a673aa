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
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view() && combo->view()->isVisible())
        return false; // Enter chooses in an open drop-down list
    QWidget* target = (key->modifiers() & Qt::ShiftModifier) ? widget->previousInFocusChain() : widget->nextInFocusChain();
    while (target && target != widget && !(target->focusPolicy() & Qt::TabFocus && target->isVisible() && target->isEnabled()))
        target = (key->modifiers() & Qt::ShiftModifier) ? target->previousInFocusChain() : target->nextInFocusChain();
    if (target) target->setFocus(Qt::TabFocusReason);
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
