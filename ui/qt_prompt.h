#pragma once
// The prompt interface answered by real dialogs.

#include "core/prompt.h"

class QWidget;
class QString;

namespace velmora::ui {

class QtPrompt : public Prompt {
  public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void message(const std::string& text) override;
    bool question(const std::string& text) override;
    std::optional<std::string> input(const std::string& caption, const std::string& label,
                                     const std::string& initial) override;

  private:
    QWidget* parent_ = nullptr;
};

// Texts of the program break lines with CR or CR LF; dialogs want LF.
QString asDialogText(const std::string& text);

} // namespace velmora::ui
