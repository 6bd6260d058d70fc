// Things put where the game expects a file it reads: a FIFO with no writer, a directory, a
// link to /dev/zero and a sparse regular file one byte over a loader's cap. Every loader
// must refuse each at once with its line and change nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

enum class HostileKind { Fifo, Directory, DevZeroLink, OverCap };

struct HostileCase {
    HostileKind kind;
    const char* name;
};

inline const std::vector<HostileCase>& hostileCases() {
    static const std::vector<HostileCase> cases = {
        {HostileKind::Fifo, "fifo"},
        {HostileKind::Directory, "directory"},
        {HostileKind::DevZeroLink, "link to /dev/zero"},
        {HostileKind::OverCap, "sparse file over the cap"}};
    return cases;
}

// Makes the thing at `path` (nothing may be there yet); `cap` sizes the sparse file.
void makeHostile(HostileKind kind, const std::string& path, std::uint64_t cap);
// Removes it again, whatever it is.
void removeHostile(const std::string& path);

// The words the refusal line ends with, after "<path>: ".
std::string hostileReason(HostileKind kind, std::uint64_t cap);
// The shared refusal line: "No se puede leer <path>: <reason>".
std::string refusalLine(HostileKind kind, const std::string& path, std::uint64_t cap);

// What is at `path`, to show that a loader or a save left it as it was: its type, its size
// and, for a link, where it points.
std::string describePath(const std::string& path);

// Runs `body` on the calling thread under a watchdog. A body that has not returned by
// `deadline` is stuck on the file for good (a reader of a FIFO or of /dev/zero cannot be
// freed), so the test binary then ends at once with a line naming `what`, instead of
// hanging until CTest's time-out.
void mustReturnWithin(std::chrono::seconds deadline, const std::string& what,
                      const std::function<void()>& body);

} // namespace test
