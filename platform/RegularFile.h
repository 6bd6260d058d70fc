// Opening a file the game reads (an asset, the settings, the scores) so that nothing put in
// its place can stop the game: only regular files are read, never more than their own size
// says and never more than a cap chosen for each kind of file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

enum class FileProblem {
    None,       // open (or read) as asked
    Missing,    // nothing at that path: the caller's own missing-file behaviour applies
    NotRegular, // a FIFO, a directory, a device, a socket
    TooLarge,   // a regular file above the cap
    Unreadable, // no permission, an I/O error, anything else open or read refused
};

// The largest scores file read ("puntuaciones.txt", read by the best-times table and by
// the best-results screen): a real one is ten short lines.
constexpr std::uint64_t scoresFileCap = 1u << 20;

// A read-only file descriptor that is known to name a regular file of at most the cap.
// Move-only; closes its descriptor exactly once, unless it was handed over with release().
class RegularFile {
  public:
    // Opens `path` with O_NONBLOCK (a FIFO without a writer or a device never makes the open
    // wait), checks with fstat that it is a regular file of at most `cap` bytes and keeps its
    // size. Anything else is closed at once and the problem kept; nothing is printed.
    static RegularFile open(const std::string& path, std::uint64_t cap);

    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    FileProblem problem() const { return problem_; }
    // What is wrong with the file, in a few words ("es una FIFO, no un fichero normal");
    // empty when it opened.
    const std::string& reason() const { return reason_; }
    // The console line for a refused file: "No se puede leer <path>: <reason>". Empty when
    // the file opened or is merely missing (each loader keeps its own line for that).
    std::string refusalLine() const;

    const std::string& path() const { return path_; }
    // The size fstat gave at the open; no read goes past it.
    std::uint64_t size() const { return size_; }
    int descriptor() const { return fd_; }

    // Reads up to `count` bytes from `offset`, stopping at size() and at the real end of the
    // file (it may have shrunk since the open). Returns the number of bytes read, or nullopt
    // on a read error.
    std::optional<std::size_t> readAt(std::uint64_t offset, void* into, std::size_t count) const;

    // Hands the descriptor over to the caller, who closes it from then on; this object is
    // then closed. The descriptor is switched back to blocking reads first.
    int release();

  private:
    void close();

    int fd_ = -1;
    std::uint64_t size_ = 0;
    FileProblem problem_ = FileProblem::Missing;
    std::string path_;
    std::string reason_;
};

// What a path whose st_mode is `mode` is, when it is not a regular file, in the words of
// the console lines ("es una FIFO, no un fichero normal").
const char* describeFileType(mode_t mode);

// The whole of `path` into `bytes` (cleared first): exactly the file's size at the open, or
// less when it shrank meanwhile, and nothing at all above `cap`. Prints the refusal line to
// `diagnostics` for every problem but a missing file. Returns the problem, None on success.
FileProblem readRegularFile(const std::string& path, std::uint64_t cap, std::string& bytes,
                            std::ostream& diagnostics);
FileProblem readRegularFile(const std::string& path, std::uint64_t cap, std::string& bytes);

} // namespace platform
