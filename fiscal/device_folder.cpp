#include "fiscal/device_folder.h"

#include "core/paths.h"

#include <stdexcept>
#include <string>

namespace velmora::fiscal {

std::filesystem::path deviceFolder(std::string_view setting) {
    if (setting.find_first_not_of(" \t") == std::string_view::npos)
        throw std::invalid_argument("Folder fiskalnog uređaja nije upisan u postavkama.");
    if (setting.starts_with('/')) {
        std::filesystem::path native(setting);
        for (const auto& part : native)
            if (part == "..")
                throw std::invalid_argument("Putanja fiskalnog uređaja ne smije sadržati \"..\": " +
                                            std::string(setting));
        return native;
    }
    // A folder setting names a folder whether or not it ends with a separator, so every
    // part of it is a folder name (folder names are mapped without regard to case).
    std::string asFolder(setting);
    if (!asFolder.ends_with('\\') && !asFolder.ends_with('/')) asFolder += '\\';
    return mapWindowsPath(asFolder);
}

std::filesystem::path deviceFile(std::string_view setting,
                                 std::initializer_list<std::string_view> fixedNames) {
    std::filesystem::path path = deviceFolder(setting);
    for (std::string_view name : fixedNames)
        path /= std::filesystem::path(name);
    return path;
}

} // namespace velmora::fiscal
