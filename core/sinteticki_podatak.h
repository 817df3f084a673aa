#pragma once
// A spreadsheet cell and its value, made from a cell name such as "B12" or "AA7".

#include "core/db/value.h"

#include <string>

namespace velmora {

class TSintetickiPodatak {
  public:
    TSintetickiPodatak(const std::string& celija, db::Value vrijednost);

    int red = 0;
    int kolona = 0; // counted from 0: A -> 0, Z -> 25, AA -> 26, BA -> 52
    std::string celija;
    db::Value vrijednost;
};

// The column of the leading letters of a cell name (one or two letters).
int kolonaCelije(const std::string& slova);

} // namespace velmora
