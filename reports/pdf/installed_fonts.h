#pragma once
// The font files installed with the operating system that stand in for the Windows fonts of
// the report definitions: Carlito has the metrics of Calibri, Liberation Serif and Sans those
// of Times New Roman and Arial, Liberation Mono those of Courier New. Their folders are found
// when the build is configured.

#include "reports/pdf/truetype_font.h"

#include <filesystem>

namespace velmora::pdf {

enum class InstalledFamily { Carlito, LiberationSerif, LiberationSans, LiberationMono };

std::filesystem::path InstalledFontFile(InstalledFamily family, bool bold, bool italic);

// The font read once per process; a missing or unreadable file raises PdfError.
const TrueTypeFont& InstalledFont(InstalledFamily family, bool bold, bool italic);

} // namespace velmora::pdf
