/*
 * Finds the program's folders from environment variables, with fixed fallbacks. Stored
 * Windows-style paths become paths under the data folder. They are split on both slash kinds, the
 * drive and empty parts are dropped, and every part but a final file name is lower-cased.
 */
#include "core/paths.h"

#include "core/text_case.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef VELMORA_SHIPPED_DATA_DIR
#define VELMORA_SHIPPED_DATA_DIR "/usr/share/velmora"
#endif

namespace velmora {

std::filesystem::path dataFolder() {
    // Order of choice: VELMORA_HOME as given, then $XDG_DATA_HOME/velmora, then
    // $HOME/.local/share/velmora. /tmp stands in for an unset HOME, and an empty variable counts
    // as unset.
    if (const char* home = std::getenv("VELMORA_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "velmora";
    const char* user = std::getenv("HOME");
    return std::filesystem::path(user && *user ? user : "/tmp") / ".local" / "share" / "velmora";
}

std::filesystem::path mapWindowsPath(std::string_view windowsPath) {
    std::string_view rest = windowsPath;
    // Any two characters ending in ':' are dropped as the drive.
    if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
    std::vector<std::string> parts;
    std::string part;
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    // A trailing separator marks the last part as a folder. "C:\TEVOS\TABELE\" lower-cases TABELE
    // too, while in "…\Artikal.sql" the name keeps its case.
    bool endsWithFolder = part.empty();
    if (!part.empty()) parts.push_back(std::move(part));
    std::filesystem::path mapped = dataFolder();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // ".." is refused at any position, even where it would stay inside the folder, and "." is
        // skipped.
        if (parts[i] == "..")
            throw std::invalid_argument("Putanja izlazi iz foldera aplikacije: " + std::string(windowsPath));
        if (parts[i] == ".") continue;
        bool isFolder = endsWithFolder || i + 1 < parts.size();
        mapped /= isFolder ? lowerCase(parts[i]) : parts[i];
    }
    return mapped;
}

std::filesystem::path mapStoredFilePath(std::string_view storedPath) {
    // A leading '/' is the only mark of a native path; "c:\…" and relative text are mapped.
    if (storedPath.starts_with('/')) return std::filesystem::path(storedPath);
    return mapWindowsPath(storedPath);
}

std::filesystem::path shippedDataFolder() {
    if (const char* shipped = std::getenv("VELMORA_SHIPPED_DATA"); shipped && *shipped) return shipped;
    return VELMORA_SHIPPED_DATA_DIR;
}

} // namespace velmora
