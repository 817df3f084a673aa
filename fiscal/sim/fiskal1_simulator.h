#pragma once
// A stand-in for the service of the text-file device ("fiskal-1"): it takes every command
// file name + ".INP" from the device folder, checks each line strictly against the command
// format, "prints" it into a readable journal and moves the result as the service does:
// "Printed/" + name + ".IN$" with the answer fields ("LastReceiptNumber;N") when carried out,
// "PrintErrors/" + name + ".INP" and a line in "FLink.err" when refused. The device keeps
// its receipt counter, today's totals per tax group, and the PLU numbers programmed today (a
// PLU sold again today under another name or tax group is refused, as a device does).
// Time is whatever the caller says it is, as in the Tring simulator.

#include "fiscal/sim/fault_switch.h"
#include "fiscal/sim/sim_journal.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmora::fiscal::sim {

enum class Fiskal1Fault {
    none,
    serviceStopped,         // commands stay in the folder, untouched
    noAnswer,               // the command is carried out, no result file is ever written
    lateAnswer,             // the result comes after lateAnswerDelayMs
    errorAnswer,            // the command is refused (PrintErrors and FLink.err)
    halfWrittenAnswer,      // the answer file stays cut off in the middle
    busyAnswer,             // the answer file is still being written for busyMs
    nonNumericReceiptNumber // "LastReceiptNumber" is followed by a field that is no number
};

class Fiskal1Simulator {
  public:
    explicit Fiskal1Simulator(std::filesystem::path folder);

    // The fault applies to the next `count` commands (every command while count < 0).
    void setFault(Fiskal1Fault fault, int count = -1);
    void setAnswerDelayMs(std::int64_t ms) { answerDelayMs_ = ms; }
    void setLateAnswerDelayMs(std::int64_t ms) { lateAnswerDelayMs_ = ms; }
    void setBusyMs(std::int64_t ms) { busyMs_ = ms; }
    void setJournalFile(std::filesystem::path file) { journal_.setFile(std::move(file)); }

    void step(std::int64_t nowMs);

    int lastReceiptNumber() const { return lastReceiptNumber_; }
    // Today's sales per tax group (1 to 4), refunds subtracted; emptied by the Z report.
    const std::map<int, double>& dailyTotals() const { return dailyTotals_; }
    const std::vector<std::string>& journal() const { return journal_.lines(); }
    int commandsTaken() const { return commandsTaken_; }
    // Every PLU number sold since the last Z report, with its name.
    const std::map<int, std::string>& plus() const { return plus_; }

  private:
    struct Answer {
        std::int64_t dueMs = 0;
        std::int64_t completeMs = 0; // busy: the whole file is there from then on
        std::string name;
        std::string bytes;  // the answer, or a refused command as it came
        std::string reason; // why it was refused
        bool refused = false;
        bool halfWritten = false;
        bool written = false; // the incomplete part is already there
    };
    struct Outcome {
        bool ok = false;
        std::string reason;
        std::string answer;
    };
    Outcome handle(const std::string& name, const std::string& bytes, Fiskal1Fault fault);
    Fiskal1Fault takeFault() { return faults_.take(); }
    void print(const std::string& line) { journal_.print(line); }
    void deliver(Answer& answer, std::int64_t nowMs);

    std::filesystem::path folder_;
    FaultSwitch<Fiskal1Fault> faults_;
    std::int64_t answerDelayMs_ = 300;
    std::int64_t lateAnswerDelayMs_ = 60000;
    std::int64_t busyMs_ = 1000;
    std::vector<Answer> pending_;
    int lastReceiptNumber_ = 0;
    std::map<int, double> dailyTotals_;
    std::map<int, std::string> plus_;
    SimJournal journal_;
    int commandsTaken_ = 0;
};

} // namespace velmora::fiscal::sim
