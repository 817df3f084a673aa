#pragma once
// Keyboard and focus behaviour shared by every window of the application:
// Enter moves to the next control and Shift+Enter to the previous one in edit fields
// (the key itself is swallowed), and the focused control is highlighted light yellow.

#include <QObject>
#include <QPointer>
#include <QPalette>

class QApplication;
class QWidget;

namespace velmora::ui {

class EnterAsTab : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class FocusHighlight : public QObject {
  public:
    explicit FocusHighlight(QApplication& application);
    void focusChanged(QWidget* old, QWidget* now);

  private:
    QPointer<QWidget> highlighted_;
    QPalette savedPalette_;
};

// The highlight colour: red 255, green 255, blue 136.
inline constexpr unsigned highlightRgb = 0xFFFF88;

} // namespace velmora::ui
