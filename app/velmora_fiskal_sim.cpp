// velmora-fiskal-sim: a stand-in for a fiscal device's service program, for training and
// for trying the program without a device.
//   velmora-fiskal-sim --kind tring --folder DIR [--answers DIR] [--fault NAME]
//   velmora-fiskal-sim --kind fiskal-1 --folder DIR [--fault NAME]
//   velmora-fiskal-sim --kind tremol --folder DIR [--answers DIR] [--errors DIR] [--fault NAME]
//   velmora-fiskal-sim --kind hcp --folder DIR [--fault NAME]
// Tring: DIR is the command folder (the setting TRING_CommandPath, a native path or its
// Windows form); the answers go to DIR/odgovori unless --answers names another folder
// (TRING_AnswerPath). fiskal-1: DIR is the setting MEP1000_CommandPath; the results go to
// DIR/Printed, DIR/PrintErrors and DIR/FLink.err. Tremol: DIR is TREMOL_CommandPath; answers
// and error files go to --answers and --errors (TREMOL_AnswerPath, TREMOL_ErrorPath), by
// default DIR/../odgovori and DIR/../greske. HCP: DIR is hcpOsnovniFolder; commands are taken
// from DIR/to_fp, answers and bill_state.xml go to DIR/from_fp. What the "device" prints is shown and
// kept in DIR/simulator-journal.txt.

#include "fiscal/device_folder.h"
#include "fiscal/sim/fiskal1_simulator.h"
#include "fiscal/sim/hcp_simulator.h"
#include "fiscal/sim/tremol_simulator.h"
#include "fiscal/sim/tring_simulator.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <thread>

namespace {

// Set by onSignal and polled by the loop in run; it is volatile std::sig_atomic_t because that is
// the type a signal handler may write to. Once set, it is never cleared.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

// Prints the help to stderr and returns 2. Every caller returns that value straight away, so a bad
// command line always ends the program with exit code 2.
int usage() {
    std::cerr
        << "Upotreba: velmora-fiskal-sim --kind tring|fiskal-1|tremol|hcp --folder FOLDER [--answers FOLDER] "
           "[--fault "
           "GREŠKA]\n"
           "GREŠKA: no-answer, late-answer, error-answer, half-written-answer, non-numeric-receipt-number, "
           "service-stopped; za fiskal-1 još busy-answer; za hcp još no-receipt-state (bez "
           "half-written-answer)\n";
    return 2;
}

// Runs a simulator on the real clock until Ctrl+C, showing what the "device" prints.
template <class Simulator> int run(Simulator& sim, const std::string& opis) {
    // Both handlers are installed before the loop. Ctrl+C or SIGTERM only sets the flag, so the
    // loop ends after its current sleep and run returns 0.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << opis << " Prekid: Ctrl+C." << std::endl;
    // step is given the milliseconds since this start on the steady clock, not the wall time. For
    // example, 2.5 s after start it receives 2500.
    const auto start = std::chrono::steady_clock::now();
    // Counts the journal lines already printed, so each pass prints only the lines that step
    // appended. This relies on the journal only growing.
    std::size_t shown = 0;
    while (!stopRequested) {
        auto now = std::chrono::steady_clock::now() - start;
        sim.step(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        for (; shown < sim.journal().size(); ++shown)
            std::cout << sim.journal()[shown] << std::endl;
        // The 100 ms sleep makes step run about ten times a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

int runTremol(const std::string& folder, const std::string& answers, const std::string& errors,
              const std::string& fault) {
    using velmora::fiscal::sim::TremolFault;
    // The empty key maps a missing --fault to no fault. A name not in this map, including one that
    // only another kind accepts, leads to usage and exit code 2.
    const std::map<std::string, TremolFault> faults = {
        {"", TremolFault::none},
        {"no-answer", TremolFault::noAnswer},
        {"late-answer", TremolFault::lateAnswer},
        {"error-answer", TremolFault::errorAnswer},
        {"half-written-answer", TremolFault::halfWrittenAnswer},
        {"non-numeric-receipt-number", TremolFault::nonNumericReceiptNumber},
        {"service-stopped", TremolFault::serviceStopped},
    };
    auto chosen = faults.find(fault);
    if (chosen == faults.end()) return usage();
    // When a path ends in a separator, its filename is empty and parent_path only drops that
    // separator. That is why base takes parent_path twice in that case: "/t/xml/upiti/" becomes
    // "/t/xml", just as "/t/xml/upiti" does.
    std::filesystem::path commands = velmora::fiscal::deviceFolder(folder);
    // The folder above the command folder: "c:\\tremol\\xml\\upiti\\" -> ".../tremol/xml".
    std::filesystem::path base =
        commands.has_filename() ? commands.parent_path() : commands.parent_path().parent_path();
    std::filesystem::path answerFolder =
        answers.empty() ? base / "odgovori" : velmora::fiscal::deviceFolder(answers);
    std::filesystem::path errorFolder =
        errors.empty() ? base / "greske" : velmora::fiscal::deviceFolder(errors);
    velmora::fiscal::sim::TremolSimulator sim(commands, answerFolder, errorFolder);
    // For every kind, the journal file is kept in the folder given by --folder.
    sim.setJournalFile(commands / "simulator-journal.txt");
    sim.setFault(chosen->second);
    // run blocks until a signal arrives, and its result becomes the exit code.
    return run(sim, "Simulator Tremol uređaja: zahtjevi iz " + commands.string() + ", odgovori u " +
                        answerFolder.string() + ", greške u " + errorFolder.string() + ".");
}

int runHcp(const std::string& folder, const std::string& fault) {
    using velmora::fiscal::sim::HcpFault;
    // HCP has no-receipt-state but no half-written-answer, so --fault half-written-answer with
    // --kind hcp gives usage.
    const std::map<std::string, HcpFault> faults = {
        {"", HcpFault::none},
        {"no-answer", HcpFault::noAnswer},
        {"late-answer", HcpFault::lateAnswer},
        {"error-answer", HcpFault::errorAnswer},
        {"no-receipt-state", HcpFault::noReceiptState},
        {"non-numeric-receipt-number", HcpFault::nonNumericReceiptNumber},
        {"service-stopped", HcpFault::serviceStopped},
    };
    auto chosen = faults.find(fault);
    if (chosen == faults.end()) return usage();
    // HCP takes a single base folder; the message below shows that the commands come from its
    // to_fp and the answers go to its from_fp.
    std::filesystem::path base = velmora::fiscal::deviceFolder(folder);
    velmora::fiscal::sim::HcpSimulator sim(base);
    sim.setJournalFile(base / "simulator-journal.txt");
    sim.setFault(chosen->second);
    return run(sim, "Simulator HCP uređaja: komande iz " + (base / "to_fp").string() + ", odgovori u " +
                        (base / "from_fp").string() + ".");
}

int runFiskal1(const std::string& folder, const std::string& fault) {
    using velmora::fiscal::sim::Fiskal1Fault;
    // busy-answer is accepted only here, for fiskal-1.
    const std::map<std::string, Fiskal1Fault> faults = {
        {"", Fiskal1Fault::none},
        {"no-answer", Fiskal1Fault::noAnswer},
        {"late-answer", Fiskal1Fault::lateAnswer},
        {"error-answer", Fiskal1Fault::errorAnswer},
        {"half-written-answer", Fiskal1Fault::halfWrittenAnswer},
        {"busy-answer", Fiskal1Fault::busyAnswer},
        {"non-numeric-receipt-number", Fiskal1Fault::nonNumericReceiptNumber},
        {"service-stopped", Fiskal1Fault::serviceStopped},
    };
    auto chosen = faults.find(fault);
    if (chosen == faults.end()) return usage();
    std::filesystem::path commands = velmora::fiscal::deviceFolder(folder);
    // Only the command folder is passed; the message below names Printed, PrintErrors and
    // FLink.err as where the results go.
    velmora::fiscal::sim::Fiskal1Simulator sim(commands);
    sim.setJournalFile(commands / "simulator-journal.txt");
    sim.setFault(chosen->second);
    return run(sim, "Simulator uređaja fiskal-1 (tekstualne komande): komande iz " + commands.string() +
                        ", rezultati u Printed, PrintErrors i FLink.err.");
}

} // namespace

int main(int argc, char** argv) {
    using velmora::fiscal::sim::Fault;
    std::string kind, folder, answers, errors, fault;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so any argument in the last position gives usage, even a
        // known option name. If an option is repeated, its last value wins.
        if (i + 1 >= argc) return usage();
        if (arg == "--kind")
            kind = argv[++i];
        else if (arg == "--folder")
            folder = argv[++i];
        else if (arg == "--answers")
            answers = argv[++i];
        else if (arg == "--errors")
            errors = argv[++i];
        else if (arg == "--fault")
            fault = argv[++i];
        else
            return usage();
    }
    // An unknown kind gets its own message and exit code 2. A missing --kind leaves kind empty and
    // shows the usage instead.
    if (kind != "tring" && kind != "fiskal-1" && kind != "tremol" && kind != "hcp") {
        std::cerr << "Za vrstu uređaja \"" << kind
                  << "\" simulator još ne postoji (podržani su: tring, fiskal-1, tremol, hcp).\n";
        return kind.empty() ? usage() : 2;
    }
    // --folder is required for every kind.
    if (folder.empty()) return usage();
    // Tremol is handled first because it is the only kind that takes --errors; after this block,
    // --errors is rejected for the other kinds.
    if (kind == "tremol") {
        // Exceptions thrown while building paths or the simulator, or while it runs, are reported
        // on stderr and give exit code 1.
        try {
            return runTremol(folder, answers, errors, fault);
        } catch (const std::exception& e) {
            std::cerr << "Greška: " << e.what() << '\n';
            return 1;
        }
    }
    if (!errors.empty()) return usage();
    if (kind == "hcp") {
        // HCP has no separate answer folder, so --answers is rejected; the same applies to
        // fiskal-1 below.
        if (!answers.empty()) return usage();
        try {
            return runHcp(folder, fault);
        } catch (const std::exception& e) {
            std::cerr << "Greška: " << e.what() << '\n';
            return 1;
        }
    }
    if (kind == "fiskal-1") {
        if (!answers.empty()) return usage();
        try {
            return runFiskal1(folder, fault);
        } catch (const std::exception& e) {
            std::cerr << "Greška: " << e.what() << '\n';
            return 1;
        }
    }
    // Only tring reaches this point, since every other kind has already returned.
    const std::map<std::string, Fault> faults = {
        {"", Fault::none},
        {"no-answer", Fault::noAnswer},
        {"late-answer", Fault::lateAnswer},
        {"error-answer", Fault::errorAnswer},
        {"half-written-answer", Fault::halfWrittenAnswer},
        {"non-numeric-receipt-number", Fault::nonNumericReceiptNumber},
        {"service-stopped", Fault::serviceStopped},
    };
    // The fault name is checked before the try block, so a bad name gives exit code 2 rather than
    // 1.
    auto chosen = faults.find(fault);
    if (chosen == faults.end()) return usage();
    try {
        std::filesystem::path commands = velmora::fiscal::deviceFolder(folder);
        std::filesystem::path answerFolder =
            answers.empty() ? commands / "odgovori" : velmora::fiscal::deviceFolder(answers);
        velmora::fiscal::sim::TringSimulator sim(commands, answerFolder);
        sim.setJournalFile(commands / "simulator-journal.txt");
        sim.setFault(chosen->second);
        return run(sim, "Simulator Tring uređaja: zahtjevi iz " + commands.string() + ", odgovori u " +
                            answerFolder.string() + ".");
    } catch (const std::exception& e) {
        std::cerr << "Greška: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
