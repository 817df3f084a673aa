#include "core/shipped_data.h"

#include "core/db/connection.h"
#include "core/db/dump.h"
#include "core/db/error.h"
#include "core/paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmora {

void polozInstalacioneFajlove() {
    namespace fs = std::filesystem;
    for (const char* folder : {"deftabele", "sql_fajlovi"}) {
        const fs::path source = shippedDataFolder() / folder;
        const fs::path target = mapWindowsPath(std::string("c:\\tevos\\") + folder + "\\");
        if (!fs::is_directory(source)) continue;
        fs::create_directories(target);
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".sql") continue;
            fs::path destination = target / entry.path().filename();
            if (!fs::exists(destination)) fs::copy_file(entry.path(), destination);
        }
    }
}

namespace {

std::string shippedTable(const std::string& table) {
    const std::filesystem::path file = shippedDataFolder() / "deftabele" / (table + ".sql");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw db::DbError(0, "Ne mogu pročitati isporučeni fajl " + file.string() + ".");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<int> dodajNoveIsporuceneIzvjestaje(db::Connection& firma) {
    const std::string izvjestaji = shippedTable("izvjestaj"), stavke = shippedTable("defiz");
    std::vector<int> dodani;
    db::withDumpsAside(firma, {{izvjestaji, "izvjestaj"}, {stavke, "defiz"}}, [&] {
        const std::string nepostojeci = " from `" + db::asideTable("izvjestaj") +
                                        "` s where not exists (select 1 from izvjestaj i where i.id=s.id)";
        const db::ResultSet novi = firma.query("select s.id" + nepostojeci + " order by s.id");
        if (novi.empty()) return;
        std::string brojevi;
        for (std::size_t r = 0; r < novi.size(); ++r) {
            dodani.push_back(static_cast<int>(novi.at(r, "id").asInt()));
            brojevi += (r ? "," : "") + std::to_string(dodani.back());
        }
        // The items get numbers of this database: the shipped ones may be taken by its own items.
        const db::ResultSet kolone = firma.query(
            "select group_concat(concat('`',column_name,'`') order by ordinal_position) as kolone "
            "from information_schema.columns where table_schema=database() and table_name='defiz' "
            "and column_name<>'id'");
        const std::string k = kolone.at(0, "kolone").asString();
        db::Transaction transakcija(firma);
        firma.execute("insert into izvjestaj select s.*" + nepostojeci);
        firma.execute("insert into defiz(" + k + ") select " + k + " from `" + db::asideTable("defiz") +
                      "` where iid in (" + brojevi + ") order by id");
        transakcija.commit();
    });
    return dodani;
}

} // namespace velmora
