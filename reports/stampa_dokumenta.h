#pragma once
// Printing one stored document through the layout of its kind: the layout's number, the
// keys a document layout reads (document, partner, payment, amount in words, company
// details) and the PDF.

#include "reports/parametri_upita.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
} // namespace velmora
namespace velmora::db {
class Connection;
}

namespace velmora::reports {

class IzborIzgleda;
class TMyRep;

// A company setting by its id ("imeFirme", "vrstaFakt1_izvjestaji").
using Parametar = std::function<std::string(const std::string&)>;

// The report numbers of a list setting such as "(12,14)", in their order, each once; anything
// but digits separates them.
std::vector<int> listaIzgleda(const std::string& postavka);

// The report of a document kind. With `izvjestajid` 0 the layouts of the setting
// "vrstaFakt<kind>_izvjestaji" that exist: one is taken as it is, several are offered to the
// chooser. Nothing when the kind has no layout (after "Ne postoji definisan izgled ove vrste
// dokumenta!") or when the chooser was left without a choice (nothing shown).
std::optional<int> izvjestajVrste(db::Connection& conn, const Parametar& parametar, int vrstaDokumenta,
                                  IzborIzgleda& izbor, Prompt& prompt);

// The kind of a stored document; nothing after a message when the document does not exist.
std::optional<int> vrstaDokumenta(db::Connection& conn, int dokumentId, Prompt& prompt);

// "Slovima: <words> KM" fitted to 72 characters: padded on the right ('L'), on the left ('R')
// or centred ('C'); a longer text keeps its first ('L') or last 72 characters.
std::string slovimaUSirini(const std::string& rijeci, char poravnanje);

// The keys of a document layout. The connection is on the company database.
void postaviKljuceveDokumenta(TMyRep& rep, db::Connection& conn, const Parametar& parametar, int dokumentId);

// The stored document in report `izvjestaj` into `izlaz`; false after a message.
bool stampajUIzgledu(db::Connection& conn, const BazeIzvjestaja& baze, const Parametar& parametar,
                     Prompt& prompt, int izvjestaj, int dokumentId, const std::filesystem::path& izlaz);

// The stored document in the layout of its kind into `izlaz`; false after a message, or when
// the chooser was left without a choice.
bool stampajDokument(db::Connection& conn, const BazeIzvjestaja& baze, const Parametar& parametar,
                     Prompt& prompt, IzborIzgleda& izbor, int dokumentId, const std::filesystem::path& izlaz);

} // namespace velmora::reports
