#pragma once
// What the benchmarks share: a prompt that answers nothing, the registration of the company a
// benchmark measures and its removal.

#include "core/company_registration.h"
#include "core/db/connection.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/prompt.h"
#include "core/shipped_data.h"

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

// The company `id` of 2026 registered anew on the server `dm` connects to: what an earlier run
// left is removed first, and the shipped files are laid out so that it gets the shipped layouts.
inline void registerCompanyAnew(TDM_firma& dm, int id, const std::string& name, Prompt& prompt) {
    dm.srediKonekciju(prompt);
    kreirajGlobalneTabele(dm.konekcija());
    dropCompany(dm.konekcija(), id, 2026);
    polozInstalacioneFajlove();
    registrujFirmu(dm, {id, name, 2026}, prompt);
}

} // namespace velmora::bench
