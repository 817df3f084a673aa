#pragma once
// A layout chooser for tests: it writes down what it was shown and picks the layout it was
// told to, or leaves like Esc when told none.

#include "core/db/data_set.h"
#include "reports/izbor_izgleda.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

class ScriptedLayoutChooser : public reports::IzborIzgleda {
  public:
    explicit ScriptedLayoutChooser(std::optional<int> pick = std::nullopt) : pick_(pick) {}

    bool izaberi(db::DataSet& izgledi, const std::string& poruka) override {
        ++shown;
        line = poruka;
        rows.clear();
        for (izgledi.first(); !izgledi.eof(); izgledi.next())
            rows.push_back(izgledi.field("id").asString() + " " + izgledi.field("naziv").asString());
        return pick_ && izgledi.locate("id", db::Value::of(std::int64_t{*pick_}));
    }

    int shown = 0;
    std::string line;
    std::vector<std::string> rows; // "id naziv", in the order shown

  private:
    std::optional<int> pick_;
};

} // namespace velmora::testing
