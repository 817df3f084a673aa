#pragma once
// Opening a saved document in the desktop's default PDF viewer, through the freedesktop
// opener "xdg-open".

#include <filesystem>

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::pdf {

// Returns whether a viewer took the file. When there is no opener or it finds no viewer,
// the user is told through the prompt where the file was saved; the file stays.
bool OpenWithDesktopViewer(const std::filesystem::path& file, Prompt& prompt);

} // namespace velmora::pdf
