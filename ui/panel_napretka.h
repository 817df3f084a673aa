#pragma once
// The progress panel that covers a window while a setting is copied to other databases:
// a counter line over the log of statements, redrawn while the copy runs.

#include "core/parameter_store.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace velmora::ui {

class PanelNapretka : public ProgressPanel {
  public:
    explicit PanelNapretka(QWidget& prozor);
    void show() override;
    void setCounter(const std::string& text) override;
    void log(const std::string& line) override;
    void hide() override;

  private:
    QWidget* overlay_ = nullptr;
    QLabel* brojac_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
};

} // namespace velmora::ui
