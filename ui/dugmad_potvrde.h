#pragma once
// The confirm and cancel buttons under a dialog. Neither is a default button: Enter in a
// box moves on to the next one, and only a click or Space presses a button.

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace velmora::ui {

// Adds the two buttons in one row at the end of `layout`; cancel rejects the dialog and the
// confirm button, named `imePotvrde` for tests, is returned for the caller to connect.
QPushButton* dodajDugmadPotvrde(QDialog& dialog, QBoxLayout& layout, const QString& potvrdi,
                                const QString& odustani, const char* imePotvrde);

} // namespace velmora::ui
