// Replacing a small file so that a crash, a kill or a full disk at any moment
// leaves either the old contents or the new ones, never a truncated file.
#pragma once

#include <string>

namespace platform {

// Writes `contents` to a temporary file beside `path` ("<name>.tmpXXXXXX"), flushes and
// fsyncs it, renames it over `path` and fsyncs the folder. On any failure prints one
// diagnostic line, removes the temporary file, keeps the old file and returns false.
// Something at `path` that is not a regular file (a FIFO, a directory, a device, also
// through a link) is never replaced: one "No se guarda <path>: ..." line, false.
// First removes this target's temporary files that an earlier save, killed half-way, left
// behind: only names of exactly that pattern, only regular files, and only those untouched
// for `staleTemporaryAge`, so another process saving the same file right now keeps its own.
bool writeFileAtomically(const std::string& path, const std::string& contents);

// A save writes its few bytes at once and renames them within milliseconds; a temporary
// file that has not changed for this long belongs to a save that will never finish.
constexpr int staleTemporaryAge = 120; // seconds

} // namespace platform
