#pragma once
// A stand-in for the Tring service: it watches the command folder, checks every request
// strictly, "prints" it into a readable journal and writes the answer into the answer
// folder, as the service would. Time is whatever the caller says it is: each `step` is
// given the current time in milliseconds, so tests drive it on a virtual clock and the
// velmora-fiskal-sim program on the real one.

#include "fiscal/sim/fault_switch.h"
#include "fiscal/sim/sim_journal.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmora::fiscal::sim {

enum class Fault {
    none,
    serviceStopped,         // requests stay in the command folder, untouched
    noAnswer,               // the request is carried out, its answer never written
    lateAnswer,             // the answer comes after lateAnswerDelayMs
    errorAnswer,            // the request is refused with a device error
    halfWrittenAnswer,      // the answer file is cut off in the middle
    nonNumericReceiptNumber // a receipt's answer carries "BrojFiskalnogRacuna" that is no number
};

class TringSimulator {
  public:
    TringSimulator(std::filesystem::path commandFolder, std::filesystem::path answerFolder);

    // The fault applies to the next `count` requests (every request while count < 0).
    void setFault(Fault fault, int count = -1);
    void setAnswerDelayMs(std::int64_t ms) { answerDelayMs_ = ms; }
    void setLateAnswerDelayMs(std::int64_t ms) { lateAnswerDelayMs_ = ms; }
    // Also appends every journal line to this file.
    void setJournalFile(std::filesystem::path file) { journal_.setFile(std::move(file)); }

    // Takes every complete request in the command folder and writes every answer due by `nowMs`.
    void step(std::int64_t nowMs);

    int lastReceiptNumber() const { return lastReceiptNumber_; }
    double cashDrawer() const { return cashDrawer_; }
    // Today's sales per tax label ("E", "K"), refunds subtracted; emptied by the daily report.
    const std::map<std::string, double>& dailyTotals() const { return dailyTotals_; }
    const std::vector<std::string>& journal() const { return journal_.lines(); }
    int requestsTaken() const { return requestsTaken_; }
    int answersPending() const { return static_cast<int>(pending_.size()); }

  private:
    struct Answer {
        std::int64_t dueMs = 0;
        std::string file;
        std::string bytes;
        bool halfWritten = false;
    };
    struct Outcome {
        bool ok = false;
        std::string requestNumber;
        std::vector<std::pair<std::string, std::string>> values; // Naziv, Vrijednost
    };
    Outcome handle(const std::string& file, const std::string& bytes, Fault fault);
    Fault takeFault() { return faults_.take(); }
    void print(const std::string& line) { journal_.print(line); }
    static std::string answerBytes(const Outcome& outcome);

    std::filesystem::path commandFolder_;
    std::filesystem::path answerFolder_;
    FaultSwitch<Fault> faults_;
    std::int64_t answerDelayMs_ = 300;
    std::int64_t lateAnswerDelayMs_ = 60000;
    std::vector<Answer> pending_;
    int lastReceiptNumber_ = 0;
    double cashDrawer_ = 0;
    std::map<std::string, double> dailyTotals_;
    SimJournal journal_;
    int requestsTaken_ = 0;
};

} // namespace velmora::fiscal::sim
