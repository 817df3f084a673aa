#pragma once
// A progress panel for tests: records whether it was shown and hidden, every counter line
// and every log line.

#include "core/parameter_store.h"

#include <string>
#include <vector>

namespace velmora::testing {

class RecordingPanel : public ProgressPanel {
  public:
    void show() override { shown = true; }
    void setCounter(const std::string& text) override { counters.push_back(text); }
    void log(const std::string& line) override { lines.push_back(line); }
    void hide() override { hidden = true; }

    bool shown = false, hidden = false;
    std::vector<std::string> counters, lines;
};

} // namespace velmora::testing
