#pragma once
// velmora-cli run as a user runs it, through the shell, for the tests of the command line:
// its exit code, its standard output and its error output. The test's target defines
// VELMORA_CLI, the path of the program.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace velmora::testing {

struct CliOutcome {
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// A folder of this test run's own for the files a test hands to the program or takes from it,
// so that runs side by side never mix their files.
inline const std::string& cliScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = ::testing::TempDir() + "velmora_cli.XXXXXX";
        return std::string(mkdtemp(pattern.data())) + "/";
    }();
    return folder;
}

inline std::string cliScratchFile(const std::string& name, const std::string& content) {
    const std::string path = cliScratchFolder() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// `arguments` as the shell reads them (quotes are the shell's); `prefix` goes before the
// program ("VAR=value" settings, or "cat FILE |" for its input).
inline CliOutcome runCli(const std::string& arguments, const std::string& prefix = {}) {
    const std::string errors = cliScratchFolder() + "stderr.txt";
    const std::string command = prefix + " " VELMORA_CLI " " + arguments + " 2>" + errors;
    FILE* pipe = popen(command.c_str(), "r");
    CliOutcome outcome;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        outcome.output += buffer.data();
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream text;
    text << std::ifstream(errors).rdbuf();
    outcome.errors = text.str();
    return outcome;
}

// One row of a table of runs: the arguments, the exit code and a part of what the program says
// (on either output).
struct ExpectedCliRun {
    const char* arguments = nullptr;
    int exitCode = 0;
    const char* message = nullptr;
};

inline void expectCliRuns(std::initializer_list<ExpectedCliRun> runs) {
    for (const ExpectedCliRun& run : runs) {
        const CliOutcome outcome = runCli(run.arguments);
        const std::string said = outcome.errors + outcome.output;
        EXPECT_EQ(outcome.exitCode, run.exitCode) << run.arguments << "\n" << said;
        EXPECT_NE(said.find(run.message), std::string::npos) << run.arguments << "\n" << said;
    }
}

} // namespace velmora::testing
