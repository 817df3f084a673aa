#include "core/shipped_data.h"

#include "core/paths.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

void polozInstalacioneFajlove() {
    namespace fs = std::filesystem;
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
            fs::path destination = target / entry.path().filename();
            if (!fs::exists(destination)) fs::copy_file(entry.path(), destination);
        }
    }
}

} // namespace velmora
