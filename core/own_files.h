#pragma once
// The folders and files of the data folder that only the user who runs the program may open
// or change: another user must neither read the data nor plant a file or a link where the
// program will open one.

#include <filesystem>
#include <sys/types.h>

namespace velmora {

// The mode bits of a folder of ours; a missing path, a non-folder or a folder of another user
// is refused with std::runtime_error.
mode_t ownFolderMode(const std::filesystem::path& folder);

// Creates the folder with mode 0700 unless it exists (its parent must exist).
void makeFolder(const std::filesystem::path& folder);

// Creates the folder with mode 0700 unless it exists; missing parents get the usual mode.
void makeFolderWithParents(const std::filesystem::path& folder);

// Opens (creating when missing) a file of ours for reading and writing, with mode 0600; a link
// at its place, a non-file or a file of another user is refused with std::runtime_error.
// The caller closes the descriptor.
int openOwnFile(const std::filesystem::path& file);

} // namespace velmora
