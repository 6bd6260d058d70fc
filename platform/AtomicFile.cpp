// Atomic file replacement with POSIX calls: temp file, fsync, rename, fsync folder.
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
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
    std::string tempPath = path + ".tmpXXXXXX";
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
