#include "core/shipped_data.h"

#include "core/db/connection.h"
#include "core/db/dump.h"
#include "core/db/error.h"
#include "core/fault_point.h"
#include "core/paths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

namespace fs = std::filesystem;

// Copies the file aside under a name of this process and links it into place: a process
// killed while copying leaves no half-written file under the final name (which would then
// be kept for good), and of two processes laying the same file at once the first wins and
// the other keeps its file.
void polozFajl(const fs::path& izvor, const fs::path& odrediste) {
    if (fs::exists(odrediste)) return;
    const fs::path privremeni = odrediste.parent_path() / ("." + odrediste.filename().string() + "." +
                                                           std::to_string(getpid()) + ".tmp");
    fs::copy_file(izvor, privremeni, fs::copy_options::overwrite_existing);
    faultPoint("shipped_data.copied");
    std::error_code greska;
    fs::create_hard_link(privremeni, odrediste, greska);
    if (greska && greska != std::errc::file_exists && !fs::exists(odrediste)) {
        // A file system without hard links: the rename is still all or nothing.
        fs::rename(privremeni, odrediste);
        return;
    }
    fs::remove(privremeni);
}

std::string shippedTable(const std::string& table) {
    const fs::path file = shippedDataFolder() / "deftabele" / (table + ".sql");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw db::DbError(0, "Ne mogu pročitati isporučeni fajl " + file.string() + ".");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void polozInstalacioneFajlove() {
    struct Folder {
        const char* name;
        std::vector<std::string> extensions;
    };
    const Folder folders[] = {
        {"deftabele", {".sql"}}, {"sql_fajlovi", {".sql"}}, {"obrasci", {".xlsx", ".xlsm"}}};
    for (const Folder& folder : folders) {
        const fs::path source = shippedDataFolder() / folder.name;
        const fs::path target = mapWindowsPath(std::string("c:\\tevos\\") + folder.name + "\\");
        if (!fs::is_directory(source)) continue;
        fs::create_directories(target);
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || std::find(folder.extensions.begin(), folder.extensions.end(),
                                                      extension) == folder.extensions.end())
                continue;
            polozFajl(entry.path(), target / entry.path().filename());
        }
    }
}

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
