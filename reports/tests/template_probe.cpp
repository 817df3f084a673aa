// Uses each template file named on the command line as a report would and prints, per file,
// "opened" or "refused: <message>". For measuring one template's time and memory from
// outside (/usr/bin/time -v), and for writing the generated corpus out: with "--write DIR"
// it stores every corpus case in DIR instead.

#include "reports/tests/template_corpus.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace velmora::pdf::testing;
    if (argc == 3 && std::string(argv[1]) == "--write") {
        std::filesystem::create_directories(argv[2]);
        for (const auto& c : TemplateCorpus())
            std::ofstream(std::filesystem::path(argv[2]) / (c.name + ".pdf"), std::ios::binary) << c.bytes;
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string output = std::string(argv[i]) + ".out.pdf";
        const std::string message = UseTemplate(argv[i], output);
        std::filesystem::remove(output);
        std::cout << argv[i] << ": " << (message.empty() ? "opened" : "refused: " + message) << "\n";
    }
    return 0;
}
