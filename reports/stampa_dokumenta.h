#pragma once
// Printing one stored document through the layout of its kind: the layout's number, the
// keys a document layout reads (document, partner, payment, amount in words, company
// details) and the PDF.

#include "reports/parametri_upita.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velmora {
class Prompt;
}
namespace velmora::db {
class Connection;
}

namespace velmora::reports {

class TMyRep;

// A company setting by its id ("imeFirme", "vrstaFakt1_izvjestaji").
using Parametar = std::function<std::string(const std::string&)>;

// The report of the document's kind; with `izvjestajid` 0 the first report of the list in
// the setting "vrstaFakt<kind>_izvjestaji" that exists. Nothing, after a message, when the
// document does not exist or its kind has no layout.
std::optional<int> izvjestajDokumenta(db::Connection& conn, const Parametar& parametar, int dokumentId,
                                      Prompt& prompt);

// "Slovima: <words> KM" fitted to 72 characters: padded on the right ('L'), on the left ('R')
// or centred ('C'); a longer text keeps its first ('L') or last 72 characters.
std::string slovimaUSirini(const std::string& rijeci, char poravnanje);

// The keys of a document layout. The connection is on the company database.
void postaviKljuceveDokumenta(TMyRep& rep, db::Connection& conn, const Parametar& parametar, int dokumentId);

// The document in its layout into `izlaz`; false after a message.
bool stampajDokument(db::Connection& conn, const BazeIzvjestaja& baze, const Parametar& parametar,
                     Prompt& prompt, int dokumentId, const std::filesystem::path& izlaz);

} // namespace velmora::reports
