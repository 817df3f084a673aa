#pragma once
// The "TAJM-AUT" dialog: the timed wait-and-retry prompt of the fiscal exchanges on screen.
// The message above, the hint below, a bar that a 100 ms timer grows by the step; at 100 it
// acts as "PROBAJ SADA". "ODUSTANI" or closing the dialog gives up.

#include "fiscal/poruka_sa_tajmautom.h"

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velmora::ui {

class TimedRetryDialog : public QDialog, public fiscal::PorukaSaTajmautom {
  public:
    explicit TimedRetryDialog(QWidget* parent = nullptr);

    // Shows the dialog modally until a button, the full bar or closing ends it.
    bool prikazi(const std::string& poruka, const std::string& savjet, int korak) override;

    // Fills the dialog for one showing, bar at 0, without showing it.
    void pripremi(const std::string& poruka, const std::string& savjet, int korak);
    // One timer tick: the bar grows by the step; at 100 the dialog is accepted.
    void tick();
    QTimer& timer() { return *timer_; }

  private:
    QPlainTextEdit* poruka_ = nullptr;
    QPlainTextEdit* savjet_ = nullptr;
    QProgressBar* traka_ = nullptr;
    QPushButton* probaj_ = nullptr;
    QPushButton* odustani_ = nullptr;
    QTimer* timer_ = nullptr;
    int korak_ = 1;
};

} // namespace velmora::ui
