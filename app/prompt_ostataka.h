#pragma once
// The prompt of a velmora-cli run that has opened a company. The run first gives up what a
// killed run of velmora-cli on this workstation left unfinished, through the window's own
// offer of unfinished documents: while `odbacivanje` is set that offer is answered "no" on the
// error stream (as ConsolePrompt answers), whatever the command's prompt would answer. All
// else goes to the command's own prompt.

#include "app/console_prompt.h"

namespace velmora {

class PromptOstataka : public Prompt {
  public:
    explicit PromptOstataka(Prompt& komanda) : komanda_(komanda) {}
    void message(const std::string& text) override { komanda_.message(text); }
    void notice(const std::string& text) override { komanda_.notice(text); }
    bool question(const std::string& text) override {
        return odbacivanje ? ne_.question(text) : komanda_.question(text);
    }
    std::optional<std::string> input(const std::string& caption, const std::string& label,
                                     const std::string& initial) override {
        return komanda_.input(caption, label, initial);
    }

    bool odbacivanje = false;

  private:
    Prompt& komanda_;
    ConsolePrompt ne_;
};

} // namespace velmora
