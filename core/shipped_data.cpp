#include "core/shipped_data.h"

#include "core/paths.h"

#include <filesystem>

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

} // namespace velmora
