// Replacing a small file so that a crash, a kill or a full disk at any moment
// leaves either the old contents or the new ones, never a truncated file.
#pragma once

#include <string>

namespace platform {

// Writes `contents` to a temporary file beside `path`, flushes and fsyncs it,
// renames it over `path` and fsyncs the folder. On any failure prints one
// diagnostic line, removes the temporary file, keeps the old file and returns false.
bool writeFileAtomically(const std::string& path, const std::string& contents);

} // namespace platform
