#pragma once
// A stand-in for the Tremol service: it takes every request from the command folder,
// checks its layout and values strictly (declaration, one element per line, CR LF, the
// attribute order, number formats, escaping), "prints" it into a readable journal and
// writes the answer (".out", `TremolFpServerOutput`) into the answer folder, or a text file
// of the request's name into the error folder for a request it cannot read. The device
// keeps its receipt counter, the cash drawer and today's totals per VAT code. Time is
// whatever the caller says it is, as in the other simulators.

#include "fiscal/sim/fault_switch.h"
#include "fiscal/sim/sim_journal.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmora::fiscal::sim {

enum class TremolFault {
    none,
    serviceStopped,         // requests stay in the command folder until restart()
    noAnswer,               // the request is carried out, its answer never written
    lateAnswer,             // the answer comes after lateAnswerDelayMs
    errorAnswer,            // the device refuses it: error code 12
    halfWrittenAnswer,      // the answer file is cut off in the middle and stays so
    nonNumericReceiptNumber // a receipt's answer carries a ReceiptNumber that is no number
};

class TremolSimulator {
  public:
    TremolSimulator(std::filesystem::path commandFolder, std::filesystem::path answerFolder,
                    std::filesystem::path errorFolder);

    void setFault(TremolFault fault, int count = -1);
    void setAnswerDelayMs(std::int64_t ms) { answerDelayMs_ = ms; }
    void setLateAnswerDelayMs(std::int64_t ms) { lateAnswerDelayMs_ = ms; }
    void setJournalFile(std::filesystem::path file) { journal_.setFile(std::move(file)); }
    // The service is started again: a stopped service works from now on.
    void restart();

    void step(std::int64_t nowMs);

    int lastReceiptNumber() const { return lastReceiptNumber_; }
    double cashDrawer() const { return cashDrawer_; }
    // Today's sales per VAT code ("2", "4", ...), refunds subtracted; emptied by DailyZ.
    const std::map<std::string, double>& dailyTotals() const { return dailyTotals_; }
    const std::vector<std::string>& journal() const { return journal_.lines(); }
    int requestsTaken() const { return requestsTaken_; }
    int restarts() const { return restarts_; }

  private:
    struct Answer {
        std::int64_t dueMs = 0;
        std::filesystem::path target;
        std::string bytes;
        bool halfWritten = false;
    };
    struct Outcome {
        bool readable = true; // false: an error file instead of an answer
        std::string reason;
        std::string answer;
    };
    Outcome handle(const std::string& bytes, TremolFault fault);
    TremolFault takeFault() { return faults_.take(); }
    void print(const std::string& line) { journal_.print(line); }

    std::filesystem::path commandFolder_, answerFolder_, errorFolder_;
    FaultSwitch<TremolFault> faults_;
    std::int64_t answerDelayMs_ = 300;
    std::int64_t lateAnswerDelayMs_ = 60000;
    std::vector<Answer> pending_;
    int lastReceiptNumber_ = 0;
    double cashDrawer_ = 0;
    std::map<std::string, double> dailyTotals_;
    SimJournal journal_;
    int requestsTaken_ = 0;
    int restarts_ = 0;
};

} // namespace velmora::fiscal::sim
