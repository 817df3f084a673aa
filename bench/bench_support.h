#pragma once
// What the benchmarks share: a prompt that answers nothing and the removal of a company
// they registered.

#include "core/db/connection.h"
#include "core/global_tables.h"
#include "core/prompt.h"

#include <string>

namespace velmora::bench {

class SilentPrompt : public Prompt {
  public:
    void message(const std::string&) override {}
    bool question(const std::string&) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

inline void dropCompany(db::Connection& connection, int id, int year) {
    const std::string suffix = "_" + std::to_string(id) + "_" + std::to_string(year);
    for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
        connection.execute(std::string("drop database if exists ") + kind + suffix);
    connection.execute("delete from " + globalTable("firma") + " where id=" + std::to_string(id));
    connection.execute("delete from " + globalTable("baza") + " where fid=" + std::to_string(id));
}

} // namespace velmora::bench
