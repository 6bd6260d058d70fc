// Making hostile files and waiting for loaders with a deadline.
#include "support/HostileFiles.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace test {

namespace fs = std::filesystem;

// These helpers put an unreadable or oversized thing at a path, give the refusal text expected for
// it and describe what stands there afterwards. The cap ties two of them together: makeHostile
// sizes the sparse file from it and hostileReason quotes that size, so a test must pass both the
// same value. mustReturnWithin wraps the loader call, because a read of a FIFO or of /dev/zero may
// never end.
void makeHostile(HostileKind kind, const std::string& path, std::uint64_t cap) {
    switch (kind) {
    case HostileKind::Fifo:
        if (::mkfifo(path.c_str(), 0600) != 0) {
            throw std::runtime_error("mkfifo " + path);
        }
        break;
    case HostileKind::Directory:
        fs::create_directory(path);
        break;
    case HostileKind::DevZeroLink:
        fs::create_symlink("/dev/zero", path);
        break;
    case HostileKind::OverCap: {
        // Sparse: no data blocks, so even a gigabyte costs nothing to make.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        // One byte over is the smallest size past the limit: a cap of 1000 makes a file of 1001
        // bytes. O_EXCL makes the open fail if the path is already taken.
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(cap + 1)) != 0) {
            throw std::runtime_error("sparse file " + path);
        }
        ::close(fd);
        break;
    }
    }
}

void removeHostile(const std::string& path) {
    std::error_code ignored;
    // Removes a link itself and not its target. With the error code passed in, a path that is
    // already gone does not throw.
    fs::remove_all(path, ignored);
}

std::string hostileReason(HostileKind kind, std::uint64_t cap) {
    switch (kind) {
    case HostileKind::Fifo:
        return "es una FIFO, no un fichero normal";
    case HostileKind::Directory:
        return "es un directorio, no un fichero normal";
    case HostileKind::DevZeroLink:
        return "es un dispositivo de caracteres, no un fichero normal";
    case HostileKind::OverCap:
        // A cap of 1000 gives "ocupa 1001 bytes, mas de los 1000 que se admiten", matching the
        // file makeHostile creates.
        return "ocupa " + std::to_string(cap + 1) + " bytes, mas de los " + std::to_string(cap) +
               " que se admiten";
    }
    return "";
}

std::string refusalLine(HostileKind kind, const std::string& path, std::uint64_t cap) {
    return "No se puede leer " + path + ": " + hostileReason(kind, cap);
}

std::string describePath(const std::string& path) {
    std::error_code error;
    // Looks at the link rather than through it, so a link to /dev/zero is reported as a link and
    // not as a device.
    const fs::file_status link = fs::symlink_status(path, error);
    if (error) {
        return "nothing";
    }
    switch (link.type()) {
    case fs::file_type::symlink:
        return "link to " + fs::read_symlink(path).string();
    case fs::file_type::fifo:
        return "fifo";
    case fs::file_type::directory:
        // Counts direct entries only; an empty directory gives 0.
        return "directory of " +
               std::to_string(
                   std::distance(fs::directory_iterator(path), fs::directory_iterator())) +
               " entries";
    case fs::file_type::regular:
        return "regular file of " + std::to_string(fs::file_size(path)) + " bytes";
    default:
        return "something else";
    }
}

void mustReturnWithin(std::chrono::seconds deadline, const std::string& what,
                      const std::function<void()>& body) {
    // The body runs here, on the caller's thread (which may hold the GL context); a
    // watchdog ends the process if it has not returned by the deadline.
    std::mutex mutex;
    std::condition_variable changed;
    bool returned = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked before sleeping and after each wake-up, so a body that finishes
        // before this thread starts waiting is still noticed, and a spurious wake-up does not
        // count as a return.
        if (!changed.wait_for(lock, deadline, [&] { return returned; })) {
            std::fprintf(stderr, "%s did not return within %lld s: it waits on the file\n",
                         what.c_str(), static_cast<long long>(deadline.count()));
            std::fflush(stderr);
            // Ends the process without running destructors or exit handlers, since the calling
            // thread is still stuck inside the body. That is why stderr is flushed by hand first.
            std::_Exit(1);
        }
    });
    body();
    {
        // Changing the flag under the mutex keeps the change from falling between the watchdog's
        // check and its sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(mutex);
        returned = true;
    }
    changed.notify_all();
    // The watchdog refers to this function's locals, so it must end before they do.
    watchdog.join();
}

} // namespace test
