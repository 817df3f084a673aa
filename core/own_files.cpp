/*
 * Keeps other users out of the data folder. Folders are checked with stat for type and for an
 * owner equal to the effective user, and new folders are made 0700. Files are opened without
 * following links, checked through the open descriptor and narrowed to 0600. Every refusal is a
 * std::runtime_error naming the path.
 */
#include "core/own_files.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

mode_t ownFolderMode(const std::filesystem::path& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        throw std::runtime_error("Ne mogu pročitati folder " + folder.string());
    if (!S_ISDIR(info.st_mode)) throw std::runtime_error(folder.string() + " nije folder.");
    if (info.st_uid != geteuid())
        throw std::runtime_error("Folder " + folder.string() +
                                 " pripada drugom korisniku; Velmora radi samo u folderu korisnika koji je "
                                 "pokreće.");
    return info.st_mode & 07777;
}

void makeFolder(const std::filesystem::path& folder) {
    // EEXIST passes without looking at what exists, so an existing folder keeps its mode;
    // ownFolderMode is the check for that.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("Ne mogu napraviti folder " + folder.string());
}

void makeFolderWithParents(const std::filesystem::path& folder) {
    if (std::filesystem::exists(folder)) return;
    // Parents come from create_directories, which throws std::filesystem::filesystem_error on
    // failure. Only the last folder gets 0700.
    std::filesystem::create_directories(folder.parent_path());
    makeFolder(folder);
}

int openOwnFile(const std::filesystem::path& file) {
    // O_NOFOLLOW: a link planted at the name is refused instead of opening what it points to.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("Ne mogu otvoriti fajl " + file.string() + " (nije običan fajl?)");
    struct stat info {};
    // The checks read the descriptor, not the name, so the file judged is the very one opened. The
    // mode is changed only when group or others hold some bit.
    const bool ours = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
    if (!ours || ((info.st_mode & 077) && fchmod(fd, 0600) != 0)) {
        close(fd);
        throw std::runtime_error("Fajl " + file.string() +
                                 " nije običan fajl korisnika koji pokreće Velmoru, ili ga ne mogu zatvoriti "
                                 "drugim korisnicima.");
    }
    return fd;
}

} // namespace velmora
