#include "core/shipped_data.h"

#include "core/fault_point.h"
#include "core/paths.h"

#include <algorithm>
#include <filesystem>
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

} // namespace velmora
