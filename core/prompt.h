#pragma once
// Every message box, yes/no question, input box and notice goes through this interface, so
// that the logic can be driven by tests and the windowing toolkit only supplies the dialogs.

#include <optional>
#include <string>

namespace velmora {

class Prompt {
  public:
    virtual ~Prompt() = default;
    virtual void message(const std::string& text) = 0;
    // A message that only informs and asks nothing. A window with a notice line shows it
    // there instead of in a box; everywhere else it is an ordinary message.
    virtual void notice(const std::string& text) { message(text); }
    virtual bool question(const std::string& text) = 0;
    // The text the user typed, or nothing when the box was cancelled.
    virtual std::optional<std::string> input(const std::string& caption, const std::string& label,
                                             const std::string& initial) = 0;
};

} // namespace velmora
