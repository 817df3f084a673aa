#pragma once
// A stand-in for the HCP service: when the trigger file "CMD.OK" appears in "to_fp" it takes
// every command file there, checks its layout and values strictly (declaration, root named
// after the file's kind, one `DATA` line per body line, CR LF, attribute order, padding,
// number formats, escaping) and answers with the file's name and ".ok" in "from_fp", or with
// ".err" and the reason for a file it refuses. The device keeps its PLU table, the refund
// mode, the programmed customers and the one set for the next receipt, the footer, the
// receipt counters, the cash drawer and today's totals per tax label, and leaves
// "bill_state.xml" for a receipt-state query. Time is whatever the caller says it is.

#include "fiscal/sim/fault_switch.h"
#include "fiscal/sim/sim_journal.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::fiscal::sim {

enum class HcpFault {
    none,
    serviceStopped,         // commands stay in "to_fp" until restart()
    noAnswer,               // the command is carried out, its answer never written
    lateAnswer,             // the answer comes after lateAnswerDelayMs
    errorAnswer,            // the device refuses the command: ".err" with its text
    noReceiptState,         // a receipt-state query is answered ".ok" without "bill_state.xml"
    nonNumericReceiptNumber // "bill_state.xml" carries a receipt number that is no number
};

class HcpSimulator {
  public:
    struct Plu {
        std::string vat, name;
        double price = 0, sold = 0;
    };

    explicit HcpSimulator(std::filesystem::path baseFolder);

    void setFault(HcpFault fault, int count = -1);
    void setAnswerDelayMs(std::int64_t ms) { answerDelayMs_ = ms; }
    void setLateAnswerDelayMs(std::int64_t ms) { lateAnswerDelayMs_ = ms; }
    void setJournalFile(std::filesystem::path file) { journal_.setFile(std::move(file)); }
    // The device refuses every command of this name (e.g. "DELETE_ALL_PLU") with ".err".
    void refuseCommand(std::string cmd) { refusedCommand_ = std::move(cmd); }
    void restart();
    // The device itself switched off and on: a refund mode not used up is gone.
    void powerCycle() { refundOf_.reset(); }

    void step(std::int64_t nowMs);

    int lastReceiptNumber() const { return lastReceiptNumber_; }
    int lastRefundNumber() const { return lastRefundNumber_; }
    double cashDrawer() const { return cashDrawer_; }
    const std::map<int, Plu>& plu() const { return plu_; }
    bool refundMode() const { return refundOf_.has_value(); }
    const std::vector<std::string>& footer() const { return footer_; }
    const std::map<std::string, double>& dailyTotals() const { return dailyTotals_; }
    const std::vector<std::string>& journal() const { return journal_.lines(); }
    // The names of the command files taken, in order.
    const std::vector<std::string>& filesTaken() const { return filesTaken_; }

  private:
    struct Answer {
        std::int64_t dueMs = 0;
        std::vector<std::pair<std::filesystem::path, std::string>> files; // written in this order
    };
    void handle(const std::string& name, const std::string& bytes, HcpFault fault, Answer& answer);
    HcpFault takeFault() { return faults_.take(); }
    void print(const std::string& line) { journal_.print(line); }

    std::filesystem::path to_, from_;
    std::string refusedCommand_;
    FaultSwitch<HcpFault> faults_;
    std::int64_t answerDelayMs_ = 300;
    std::int64_t lateAnswerDelayMs_ = 60000;
    std::vector<Answer> pending_;
    std::map<int, Plu> plu_;
    std::optional<int> refundOf_;
    std::map<std::string, std::vector<std::string>> clients_; // by IBK: name, address, town
    std::optional<std::string> client_;
    std::vector<std::string> footer_;
    int lastReceiptNumber_ = 0, lastRefundNumber_ = 0, receiptToRefund_ = 0;
    double cashDrawer_ = 0;
    std::map<std::string, double> dailyTotals_;
    SimJournal journal_;
    std::vector<std::string> filesTaken_;
};

} // namespace velmora::fiscal::sim
