#pragma once
// The chooser of a document layout ("IZABERITE TIP IZGLEDA DOKUMENTA:"), shown when a
// document kind has no layout of its own and its list setting names several. Printing only
// asks; the pick list itself is supplied by whoever shows windows (or a test).

#include <string>

namespace velmora::db {
class DataSet;
}

namespace velmora::reports {

class IzborIzgleda {
  public:
    virtual ~IzborIzgleda() = default;
    // `izgledi` is open, with the columns `id` and `naziv`, one row per layout; `poruka` is
    // the line under the title. True when a layout was chosen: the data set then stands on
    // its row. False (Esc) prints nothing.
    virtual bool izaberi(db::DataSet& izgledi, const std::string& poruka) = 0;
};

// The line under the chooser's title.
inline constexpr const char* porukaIzboraIzgleda = "IZABERITE TIP IZGLEDA DOKUMENTA:";

} // namespace velmora::reports
