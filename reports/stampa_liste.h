#pragma once
// The list print of a catalogue window (Ctrl+P): the print title, the column headings over a
// rule, and one line per row of its data in data order with the value of every shown column,
// as a PDF. Columns are as wide as their widest heading or cell, measured as the PDF shows
// them; the page is turned when they need it and long cells are cut (raspored_liste.h).

#include "core/db/data_set.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::catalogue {
class TFormAzTab;
} // namespace velmora::catalogue

namespace velmora::reports {

struct KolonaListe {
    std::string kolona; // the data set's column
    std::string naslov; // its heading
};

struct StampanaLista {
    int strana = 0;
    bool polozena = false; // the pages are turned (landscape)
};

StampanaLista stampajListuSaNaslovima(db::DataSet& podaci, const std::vector<KolonaListe>& kolone,
                                      const std::string& naslov, const std::filesystem::path& izlaz);
// The headings are the columns' names. Answers the number of pages.
int stampajListu(db::DataSet& podaci, const std::vector<std::string>& kolone, const std::string& naslov,
                 const std::filesystem::path& izlaz);

// Ctrl+P of a catalogue window: the shown columns under the window's captions into
// "lista.pdf" in the data folder; says through the prompt where the file was written and
// answers its path.
std::filesystem::path stampajListuKataloga(catalogue::TFormAzTab& prozor,
                                           const std::vector<std::string>& kolone, Prompt& prompt);

} // namespace velmora::reports
