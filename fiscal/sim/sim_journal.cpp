/*
 * Keeps each printed line in memory and, once a file is set, also appends it there.
 */
#include "fiscal/sim/sim_journal.h"

#include <fstream>

namespace velmora::fiscal::sim {

void SimJournal::print(const std::string& line) {
    lines_.push_back(line);
    if (!file_.empty()) {
        std::ofstream out(file_, std::ios::app);
        out << line << '\n';
    }
}

} // namespace velmora::fiscal::sim
