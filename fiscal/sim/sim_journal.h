#pragma once
// What a simulated device "prints": kept line by line and, when a file is set, appended to it.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::fiscal::sim {

class SimJournal {
  public:
    void setFile(std::filesystem::path file) { file_ = std::move(file); }
    void print(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::filesystem::path file_;
    std::vector<std::string> lines_;
};

} // namespace velmora::fiscal::sim
