/*
 * Runs the external PDF readers (qpdf, Ghostscript and the poppler tools) through the shell on a
 * file a test wrote. Any nonzero exit, or any text the reader was made to print, becomes a gtest
 * failure. The file also pulls one field out of pdfinfo's report. Both entry points go through
 * RunShell, which collects whatever the command writes into the pipe. Each command is prefixed
 * with the PATH captured at start-up, and file names are quoted for the shell.
 */
#include "reports/tests/pdf_readers.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace velmora::testing {

namespace {

// exitCode stays -1 when the pipe cannot be opened or the child does not exit normally, so such a
// run never passes as exit 0.
struct Run {
    int exitCode = -1;
    std::string output;
};

Run RunShell(const std::string& command) {
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    // Reads chunks of up to 4096 bytes until fread returns 0, so output of any length is kept
    // whole.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A reader killed by a signal gets -1, which ReadersAccept treats as a failure like any other
    // nonzero code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The readers are found on the search path the tests started with: a test may narrow PATH to
// control which programs it finds.
const std::string kStartPath = [] {
    // With PATH unset, the readers are looked up in the two standard system folders.
    const char* path = std::getenv("PATH");
    return std::string(path != nullptr ? path : "/usr/bin:/bin");
}();

// Wraps the path in single quotes and turns each embedded quote into '\'' (close, escaped quote,
// reopen). For example, a'b.pdf becomes 'a'\''b.pdf'.
std::string Quoted(const std::filesystem::path& file) {
    std::string quoted = "'";
    for (const char c : file.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

::testing::AssertionResult ReadersAccept(const std::filesystem::path& pdf) {
    if (!std::filesystem::exists(pdf)) return ::testing::AssertionFailure() << pdf << " was not written";
    const std::string file = Quoted(pdf);
    // A "NAME=value command" prefix sets PATH for that one command only, leaving the test
    // process's own environment alone.
    const std::string path = "PATH=" + Quoted(kStartPath) + " ";
    struct Reader {
        const char* name;
        std::string command; // what it prints is a complaint
    };
    // In "2>&1 >/dev/null" the order matters: standard error is joined to the pipe first, then
    // standard output is discarded, so only the error stream is captured. Ghostscript keeps both
    // streams because its warnings go to standard output.
    const Reader readers[] = {
        // qpdf reports a clean file on its standard output and exits 0; warnings give exit 3.
        {"qpdf --check", path + "qpdf --check " + file + " 2>&1 >/dev/null"},
        // Ghostscript's warnings ("**** Warning: ...") go to the standard output.
        {"Ghostscript", path + "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage " + file + " 2>&1"},
        {"pdfinfo", path + "pdfinfo " + file + " 2>&1 >/dev/null"},
        {"pdffonts", path + "pdffonts " + file + " 2>&1 >/dev/null"},
        {"pdftotext", path + "pdftotext " + file + " - 2>&1 >/dev/null"},
    };
    for (const auto& reader : readers) {
        const auto run = RunShell(reader.command);
        // The first reader that complains ends the check, and later readers are not run.
        if (run.exitCode != 0 || !run.output.empty())
            return ::testing::AssertionFailure() << reader.name << " on " << pdf << " exit " << run.exitCode << ":\n"
                                                 << run.output;
    }
    return ::testing::AssertionSuccess();
}

std::string PdfInfoField(const std::filesystem::path& pdf, const std::string& field, int lastPage) {
    // A positive lastPage asks pdfinfo for pages 1 to lastPage, which adds the per-page lines.
    // Zero or a negative value keeps the plain report.
    const std::string pages = lastPage > 0 ? "-f 1 -l " + std::to_string(lastPage) + " " : "";
    // The leading "\n" lets the first line match the "\n" + field search like every other line.
    // Standard error is dropped, so a failing pdfinfo just yields no field.
    const auto report = "\n" + RunShell("PATH=" + Quoted(kStartPath) + " pdfinfo " + pages + Quoted(pdf) + " 2>/dev/null").output;
    // Anchoring on line start and colon keeps a field from matching another whose name merely ends
    // or begins with it, as "Page size" inside "Page    1 size".
    const auto at = report.find("\n" + field + ":");
    if (at == std::string::npos) return {};
    // at points at the '\n', so at + size + 2 is just past the colon. For "\nPages:    3", the
    // search starts at the first space after "Pages:".
    const auto value = report.find_first_not_of(' ', at + field.size() + 2);
    if (value == std::string::npos) return {};
    // When the value is on the last line with no newline, find returns npos, and substr then takes
    // the rest of the report.
    return report.substr(value, report.find('\n', value) - value);
}

} // namespace velmora::testing
