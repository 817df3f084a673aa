#pragma once
// Installation step: makes the font program files the PDF writer embeds from the installed
// Carlito fonts and puts them where the writer reads them ("c:\tevos\fontovi\" mapped into
// the data folder).

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::pdf {

struct FontProgramFile {
    std::string windowsPath;
    std::string bytes; // compressed, exactly as the writer inserts it
};

std::vector<FontProgramFile> BuildFontPrograms();

// Writes the files that are missing or differ; returns the files written.
std::vector<std::filesystem::path> InstallFontPrograms();

} // namespace velmora::pdf
