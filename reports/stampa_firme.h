#pragma once
// Printing without a window: a stored report with the given keys, or a stored document in the
// layout of its kind, for one company and year, into a PDF file.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
class Prompt;
} // namespace velmora
namespace velmora::db {
class Connection;
}

namespace velmora::reports {

struct ZahtjevStampe {
    int firma = 0, godina = 0;
    std::optional<int> izvjestaj, dokument;
    std::vector<std::pair<std::string, std::string>> kljucevi;
    std::filesystem::path izlaz;
};

// `globalna` is an open connection to the server holding the global database. A document is printed in
// report `izvjestaj` when one is given, else in the layout of its kind; a kind that lists
// several layouts names them in a message and prints nothing, as there is no one to choose.
// False after a message when the company, the report or the document does not exist, or
// nothing could be printed.
bool stampajZaFirmu(db::Connection& globalna, const ZahtjevStampe& zahtjev, Prompt& prompt);

} // namespace velmora::reports
