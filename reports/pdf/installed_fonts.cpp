/*
 * Finds the installed TrueType file for a family and style, and keeps each loaded font for the
 * rest of the process. InstalledFont caches fonts behind a mutex, so every caller asking for the
 * same family and style gets the same object.
 */
#include "reports/pdf/installed_fonts.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace velmora::pdf {

std::filesystem::path InstalledFontFile(InstalledFamily family, bool bold, bool italic) {
    // Bold and italic together give "BoldItalic", for example "LiberationMono-BoldItalic.ttf".
    const std::string style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    switch (family) {
    case InstalledFamily::Carlito:
        return std::filesystem::path(VELMORA_CARLITO_DIR) / ("Carlito-" + style + ".ttf");
    case InstalledFamily::LiberationSerif:
        return std::filesystem::path(VELMORA_LIBERATION_DIR) / ("LiberationSerif-" + style + ".ttf");
    case InstalledFamily::LiberationSans:
        return std::filesystem::path(VELMORA_LIBERATION_DIR) / ("LiberationSans-" + style + ".ttf");
    case InstalledFamily::LiberationMono:
        return std::filesystem::path(VELMORA_LIBERATION_DIR) / ("LiberationMono-" + style + ".ttf");
    }
    return {};
}

const TrueTypeFont& InstalledFont(InstalledFamily family, bool bold, bool italic) {
    static std::mutex guard;
    static std::map<std::tuple<InstalledFamily, bool, bool>, std::unique_ptr<TrueTypeFont>> loaded;
    const std::lock_guard lock(guard);
    // operator[] inserts an empty slot on first use; if Load throws, the slot stays empty and the
    // next call tries again. The lock is held while loading, so a second caller waits instead of
    // loading the same file twice.
    auto& font = loaded[{family, bold, italic}];
    if (!font) font = std::make_unique<TrueTypeFont>(TrueTypeFont::Load(InstalledFontFile(family, bold, italic)));
    return *font;
}

} // namespace velmora::pdf
