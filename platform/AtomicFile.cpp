// Atomic file replacement with POSIX calls: temp file, fsync, rename, fsync folder,
// and the sweep of temporary files that killed saves left behind.
#include "platform/AtomicFile.h"

#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr char temporarySuffix[] = ".tmpXXXXXX";
constexpr size_t randomLetters = 6; // the X's mkstemp replaces

// "<base>.tmp" and exactly six of mkstemp's letters (ASCII letters and digits).
bool isTemporaryNameOf(const char* name, const std::string& base) {
    const std::string prefix = base + ".tmp";
    size_t length = std::strlen(name);
    if (length != prefix.size() + randomLetters ||
        prefix.compare(0, prefix.size(), name, prefix.size()) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < length; ++i) {
        char c = name[i];
        bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            return false;
        }
    }
    return true;
}

// A save killed between mkstemp and rename leaves its temporary file; nothing else would
// ever remove it. Only old ones go: a second process saving the same file at this moment
// has a temporary file a few milliseconds old, and unlinking it would make its rename fail.
void removeStaleTemporaries(const std::string& path) {
    const std::string base = baseNameOf(path);
    if (base.empty()) {
        return;
    }
    DIR* folder = ::opendir(folderOf(path).c_str());
    if (folder == nullptr) {
        return; // the save itself will report what is wrong with the folder
    }
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!isTemporaryNameOf(entry->d_name, base)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || now - info.st_mtime < staleTemporaryAge) {
            continue;
        }
        if (::unlinkat(::dirfd(folder), entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(folder);
    if (removed > 0) {
        std::cout << "Se borran " << removed << " ficheros temporales abandonados de " << path
                  << std::endl;
    }
}

bool writeAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool fail(const std::string& path, const char* step, const std::string& tempPath) {
    std::cout << "No se pudo guardar " << path << " (" << step << ": " << std::strerror(errno)
              << "); se conserva el fichero anterior" << std::endl;
    if (!tempPath.empty()) {
        ::unlink(tempPath.c_str());
    }
    return false;
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& contents) {
    // The rename below would put a file in place of a FIFO, a device or a socket the player
    // (or anyone) made there; a directory it could not replace anyway. Leave them all be.
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        std::cout << "No se guarda " << path << ": " << describeFileType(target.st_mode)
                  << "; se deja como esta" << std::endl;
        return false;
    }
    removeStaleTemporaries(path);
    std::string tempPath = path + temporarySuffix;
    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        return fail(path, "crear temporal", "");
    }
    bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    int savedErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        return fail(path, "escribir", tempPath);
    }
    // mkstemp creates the file 0600; a settings or scores file is ordinary user data.
    ::chmod(tempPath.c_str(), 0644);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        return fail(path, "renombrar", tempPath);
    }
    int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace platform
