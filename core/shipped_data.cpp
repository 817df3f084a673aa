#include "core/shipped_data.h"

#include "core/paths.h"

#include <filesystem>

namespace velmora {

void polozInstalacioneFajlove() {
    namespace fs = std::filesystem;
    const fs::path source = shippedDataFolder() / "deftabele";
    const fs::path target = mapWindowsPath("c:\\tevos\\deftabele\\");
    if (!fs::is_directory(source)) return;
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".sql") continue;
        fs::path destination = target / entry.path().filename();
        if (!fs::exists(destination)) fs::copy_file(entry.path(), destination);
    }
}

} // namespace velmora
