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

// A control whose Enter follows a rule of its own (it may keep the focus or send it
// elsewhere) carries this property set to true; Enter as Tab then leaves its Enter alone
// and the control's window moves on with fokusDalje when its rule allows.
inline constexpr const char* vlastitiEnter = "vlastitiEnter";
void postaviVlastitiEnter(QWidget* kontrola);

// Moves the focus from `od` to the next control (the previous one when `nazad`) that takes
// the focus with Tab and is shown and enabled. Answers whether the focus moved.
bool fokusDalje(QWidget* od, bool nazad = false);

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
