#pragma once
// The prompt of the command-line tool: messages go to the error stream; a question is
// answered "no" (nothing is renamed or overwritten without a person saying so).

#include "core/prompt.h"

#include <iostream>

namespace velmora {

class ConsolePrompt : public Prompt {
  public:
    void message(const std::string& text) override { std::cerr << text << "\n"; }
    bool question(const std::string& text) override {
        std::cerr << text << " -> ne\n";
        return false;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

} // namespace velmora
