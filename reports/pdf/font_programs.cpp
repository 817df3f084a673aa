/*
 * Builds the font program files the PDF writer embeds and installs them. The whole installed
 * upright Carlito program is compressed as it stands for the Calibri file. Each subset gets a
 * compact program from the Carlito face picked by its italic flag, holding .notdef and then one
 * glyph per distinct named Windows-1250 character the face has. InstallFontPrograms maps each
 * Windows path to a local one and writes only the files whose bytes differ.
 */
#include "reports/pdf/font_programs.h"

#include "core/paths.h"
#include "reports/pdf/calibri_programs.h"
#include "reports/pdf/cff_font.h"
#include "reports/pdf/file_bytes.h"
#include "reports/pdf/flate.h"
#include "reports/pdf/glyph_names.h"
#include "reports/pdf/installed_fonts.h"

#include <algorithm>

namespace velmora::pdf {

namespace {

std::string SubsetProgram(const CalibriSubset& subset) {
    const auto& font = InstalledFont(InstalledFamily::Carlito, false, subset.italic);
    // Glyph index 0, which TrueType reserves for .notdef, opens the list as BuildCffFont requires.
    std::vector<CffGlyph> glyphs = {{".notdef", font.AdvanceWidth(0), font.Outline(0)}};
    for (const auto name : SubsetGlyphNames()) {
        const auto glyph = font.GlyphOf(UnicodeOfGlyphName(name));
        const bool listed = std::any_of(glyphs.begin(), glyphs.end(), [name](const CffGlyph& g) { return g.name == name; });
        // A name shared by two codes is listed once, and codes with no name or no glyph in the
        // face are left out, so the list can be shorter than 224 codes.
        if (name.empty() || !glyph || listed) continue;
        glyphs.push_back({std::string(name), font.AdvanceWidth(*glyph), font.Outline(*glyph)});
    }
    const CffFontInfo info{std::string(subset.baseFont),
                           font.Copyright() + " Licensed under the SIL Open Font License, Version 1.1.",
                           font.UnitsPerEm()};
    return Deflate(BuildCffFont(info, glyphs));
}

} // namespace

std::vector<FontProgramFile> BuildFontPrograms() {
    std::vector<FontProgramFile> files;
    files.push_back({std::string(kCalibriProgramFile),
                     Deflate(ReadFileBytes(InstalledFontFile(InstalledFamily::Carlito, false, false)))});
    for (const auto& subset : CalibriSubsets())
        files.push_back({std::string(subset.programFile), SubsetProgram(subset)});
    return files;
}

std::vector<std::filesystem::path> InstallFontPrograms() {
    std::vector<std::filesystem::path> written;
    for (const auto& file : BuildFontPrograms()) {
        const auto target = mapWindowsPath(file.windowsPath);
        // A missing file reads as nullopt, which never equals the bytes, so it is always written.
        if (TryReadFile(target) == file.bytes) continue;
        // Creates the folders first, since the mapped folder may not exist yet on a fresh
        // installation.
        std::filesystem::create_directories(target.parent_path());
        WriteFileBytes(target, {file.bytes});
        written.push_back(target);
    }
    return written;
}

} // namespace velmora::pdf
