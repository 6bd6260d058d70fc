// Non-blocking open, fstat check, capped and size-bounded reads.
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

const char* describeFileType(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "es una FIFO, no un fichero normal";
    }
    if (S_ISDIR(mode)) {
        return "es un directorio, no un fichero normal";
    }
    if (S_ISCHR(mode)) {
        return "es un dispositivo de caracteres, no un fichero normal";
    }
    if (S_ISBLK(mode)) {
        return "es un dispositivo de bloques, no un fichero normal";
    }
    if (S_ISSOCK(mode)) {
        return "es un socket, no un fichero normal";
    }
    return "no es un fichero normal";
}

// Returns an object in every case; problem_ and reason_ say why a file was refused. The descriptor
// is stored only after all checks pass, so each earlier return closes it by hand.
RegularFile RegularFile::open(const std::string& path, std::uint64_t cap) {
    RegularFile file;
    file.path_ = path;
    // O_NONBLOCK: opening a FIFO for reading otherwise waits for a writer. O_NOCTTY: a
    // terminal put in an asset's place must not become the game's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because the stat call below may overwrite errno.
        const int error = errno;
        struct stat info {};
        if (error == ENOENT) {
            file.problem_ = FileProblem::Missing;
            file.reason_ = std::strerror(error);
        } else if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            // A socket cannot be opened at all (ENXIO); still say what it is.
            file.problem_ = FileProblem::NotRegular;
            file.reason_ = describeFileType(info.st_mode);
        } else {
            file.problem_ = FileProblem::Unreadable;
            file.reason_ = std::strerror(error);
        }
        return file;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one that will be read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        file.problem_ = FileProblem::Unreadable;
        file.reason_ = std::strerror(errno);
        ::close(fd);
        return file;
    }
    // A FIFO or directory can be opened read-only without an error, so it is caught here and not
    // above.
    if (!S_ISREG(info.st_mode)) {
        file.problem_ = FileProblem::NotRegular;
        file.reason_ = describeFileType(info.st_mode);
        ::close(fd);
        return file;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // A file of exactly `cap` bytes is accepted.
    if (size > cap) {
        file.problem_ = FileProblem::TooLarge;
        file.reason_ = "ocupa " + std::to_string(size) + " bytes, mas de los " +
                       std::to_string(cap) + " que se admiten";
        ::close(fd);
        return file;
    }
    file.fd_ = fd;
    // The size at opening bounds every later read; bytes appended afterwards are not seen.
    file.size_ = size;
    file.problem_ = FileProblem::None;
    return file;
}

RegularFile::~RegularFile() {
    close();
}

// The source is left with -1, so only one object closes the descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), problem_(other.problem_),
      path_(std::move(other.path_)), reason_(std::move(other.reason_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        // Releases the descriptor held so far, which would otherwise leak. The self-assignment
        // test keeps this from closing the one about to be kept.
        close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        problem_ = other.problem_;
        path_ = std::move(other.path_);
        reason_ = std::move(other.reason_);
    }
    return *this;
}

void RegularFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Makes a second close() harmless, so the destructor can follow an explicit call.
        fd_ = -1;
    }
}

// A missing file gives no line; whether that matters is left to the caller.
std::string RegularFile::refusalLine() const {
    if (problem_ == FileProblem::None || problem_ == FileProblem::Missing) {
        return "";
    }
    return "No se puede leer " + path_ + ": " + reason_;
}

// No value means no open descriptor or a failed read; 0 means the offset is at or past the end.
// pread leaves the file position alone, so reads do not depend on each other's order.
std::optional<std::size_t> RegularFile::readAt(std::uint64_t offset, void* into,
                                               std::size_t count) const {
    if (fd_ < 0) {
        return std::nullopt;
    }
    if (offset >= size_) {
        return 0;
    }
    // Compared by subtraction, since offset + count could overflow. With size 100, offset 90 and
    // count 20, ten bytes are read.
    if (count > size_ - offset) {
        count = static_cast<std::size_t>(size_ - offset);
    }
    auto* bytes = static_cast<unsigned char*>(into);
    std::size_t done = 0;
    // One pread may return less than asked, so reading goes on until the count is met or the file
    // ends.
    while (done < count) {
        const ssize_t got =
            ::pread(fd_, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) {
                // A signal interrupted the call before it read anything; the same range is asked
                // for again.
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            break; // the file shrank since it was opened
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// The caller must close the descriptor from now on, as this object forgets it. It goes back to
// blocking mode, because O_NONBLOCK was only needed for opening. Returns -1 when nothing was open.
int RegularFile::release() {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}

FileProblem readRegularFile(const std::string& path, std::uint64_t cap, std::string& bytes,
                            std::ostream& diagnostics) {
    // Emptied first, so a refused file does not leave the caller with old contents.
    bytes.clear();
    RegularFile file = RegularFile::open(path, cap);
    if (!file.isOpen()) {
        if (file.problem() != FileProblem::Missing) {
            diagnostics << file.refusalLine() + "\n" << std::flush;
        }
        return file.problem();
    }
    bytes.resize(static_cast<std::size_t>(file.size()));
    const std::optional<std::size_t> got = file.readAt(0, bytes.data(), bytes.size());
    if (!got) {
        // The file was open, so the missing result comes from pread and errno still holds its
        // cause. It is turned into text before other calls can change it.
        const std::string reason = std::strerror(errno);
        bytes.clear();
        diagnostics << "No se puede leer " + path + ": " + reason + "\n" << std::flush;
        return FileProblem::Unreadable;
    }
    // Drops the zero bytes left at the end when the file shrank after it was opened.
    bytes.resize(*got);
    return FileProblem::None;
}

FileProblem readRegularFile(const std::string& path, std::uint64_t cap, std::string& bytes) {
    return readRegularFile(path, cap, bytes, std::cout);
}

} // namespace platform
