#pragma once
// A prompt for tests: records every message, notice and question and answers questions
// from a queue (or with a fixed default).

#include "core/prompt.h"

#include <deque>
#include <string>
#include <vector>

namespace velmora::testing {

class RecordingPrompt : public Prompt {
  public:
    void message(const std::string& text) override { messages.push_back(text); }
    void notice(const std::string& text) override { notices.push_back(text); }
    bool question(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return defaultAnswer;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }

    std::vector<std::string> messages;
    std::vector<std::string> notices; // what a notice line would show; no box
    std::vector<std::string> questions;
    std::deque<bool> answers;
    bool defaultAnswer = false;
};

} // namespace velmora::testing
